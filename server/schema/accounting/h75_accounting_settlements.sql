-- The settlements of the customer and supplier accounts: who may see and settle them,
-- and the current year's demo items of the customer account 311 and the supplier account
-- 454 with their links (one with a VAT date, which stays). Like the other account items,
-- the lines name their partner (cus_id).
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_ugyfel_analitika_fut', 'Ügyfél analitika lekérdezése'),
    ('konyvfunc_ugyfel_analitika_edit', 'Ügyfél analitika karbantartása'),
    ('konyvfunc_evvaltas', 'Könyvelési év váltása');
INSERT OR IGNORE INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_ugyfel_analitika_fut'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_ugyfel_analitika_edit'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_evvaltas'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_ugyfel_analitika_fut'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_ugyfel_analitika_edit'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_evvaltas');

INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, kont_megjegyzes, fkv_id,
                          dim1_kont_fkv_szam, dim2_kont_datum, dim4_kont_telephely, dim9_knyvcim_id, bizonylattipus,
                          t_szlafej_iktatszam, t_szlafej_id, t_bankfej_id, t_ptarfej_id, t_egyebfej_id, t_etorzs_id,
                          cus_id)
SELECT i.id, i.tk, i.nr || strftime('%Y', 'now') || i.nr2, i.amount, 'K', i.memo, f.fkv_id, f.fkv_szamlaszam,
       strftime('%Y-%m-%d 00:00:00', 'now', 'start of year', i.days), i.site, i.cim, i.kind, i.ikt, i.szla, i.bank,
       i.ptar, i.egyeb, i.etorzs, CASE i.cim WHEN 1 THEN 1 ELSE 3 END
FROM (SELECT 34201 id, 'T' tk, 'SZ-' nr, '/00512' nr2, 254000 amount, 'Szerviz és alkatrész' memo, '311' acc,
             '+9 days' days, '001' site, 1 cim, 'S' kind, 'I-0512' ikt, '001.S34201' szla, NULL bank, NULL ptar,
             NULL egyeb, NULL etorzs
      UNION ALL SELECT 34202, 'T', 'SZ-', '/00527', 127000, 'Gumiabroncs csere', '311', '+20 days', '001', 1, 'S',
             'I-0527', '001.S34202', NULL, NULL, NULL, NULL
      UNION ALL SELECT 34203, 'K', 'BK-', '/0042', 300000, 'Kovács és Társa Bt. átutalás', '311', '+30 days', '001',
             1, 'B', NULL, NULL, '001.B34203', NULL, NULL, NULL
      UNION ALL SELECT 34204, 'K', 'PB-', '/00118', 50000, 'Készpénzes előleg', '311', '+34 days', '001', 1, 'P',
             NULL, NULL, NULL, '001.P34204', NULL, NULL
      UNION ALL SELECT 34205, 'K', 'VF-', '/00031', 190500, 'Rába Logisztika Zrt. fuvardíj', '454', '+12 days',
             '002', 2, 'E', NULL, NULL, NULL, NULL, '002.E34205', '002.E34205.1'
      UNION ALL SELECT 34206, 'T', 'BK-', '/0051', 100000, 'Rába Logisztika Zrt. részfizetés', '454', '+40 days',
             '002', 2, 'B', NULL, NULL, '002.B34206', NULL, NULL, NULL) i
JOIN fokonyvi_karton f ON f.fkv_szamlaszam = i.acc AND f.fkv_ervenyessegiev = CAST(strftime('%Y', 'now') AS INTEGER);

INSERT INTO fkv_kiegyenlites (kapcsolo_id, kont_id_tartozik, kont_id_kovetel, kapcsolo_osszeg, kapcsolo_status,
                              afa_datum, kapcsolo_rogzites)
SELECT l.id, l.t, l.k, l.amount, 'E', l.vat, strftime('%Y-%m-%d 00:00:00', 'now', 'start of year', '+31 days')
FROM (SELECT 34211 id, 34201 t, 34203 k, 254000 amount,
             strftime('%Y-%m-%d 00:00:00', 'now', 'start of year', '+31 days') vat
      UNION ALL SELECT 34212, 34202, 34203, 46000, NULL) l
WHERE EXISTS (SELECT 1 FROM fkv_forgalom WHERE kont_id = l.t) AND EXISTS (SELECT 1 FROM fkv_forgalom WHERE kont_id = l.k);

-- The customer dimension's values are looked up in the turnover's customer column (the
-- chart's dimension list holds no values), so that the settlements and the account
-- statement can offer the customers an account's turnover carries.
UPDATE dimenzio_leiro SET where_table = 'fkv_forgalom', where_oszlop = 'dim9_knyvcim_id'
    WHERE dim_id = 3 AND upper(where_table) = 'FKV_KARTONDIM';

-- The settlement links the sites send to the tray: who may see and process them, and
-- three of today's (waiting, invalidated, a duplicate) besides the earlier one.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_talca_kiegykapcs_fut', 'Tálca kiegyenlítési kapcsolatok lekérdezése'),
    ('konyvfunc_talca_kiegykapcs_edit', 'Tálca kiegyenlítési kapcsolatok feldolgozása');
INSERT OR IGNORE INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_talca_kiegykapcs_fut'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_talca_kiegykapcs_edit'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_talca_kiegykapcs_fut'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_talca_kiegykapcs_edit');
INSERT INTO talca_kapcsolo (t_kapcs_id, t_kapcs_telephely, t_kapcs_kulsoid, t_kapcs_biz1_type, t_kapcs_biz1_kulsoid,
                            t_kapcs_biz2_type, t_kapcs_biz2_kulsoid, t_kapcs_osszeg, t_kapcs_kiegydat, t_kapcs_ugyi_id,
                            t_kapcs_create, t_kapcs_beerkdat, k_ugyi_id, status, error_str) VALUES
    (34221, '001', 'K0042', 'B', 'B0001.1', 'S', 'S0001', 50800, strftime('%Y-%m-%d 00:00:00', 'now'), 1,
     strftime('%Y-%m-%d 08:10:00', 'now'), strftime('%Y-%m-%d 08:30:00', 'now'), 1, 'X', NULL),
    (34222, '002', 'K0043', 'P', 'P0001.1', 'S', 'S0001', 25400, strftime('%Y-%m-%d 00:00:00', 'now'), 1,
     strftime('%Y-%m-%d 09:00:00', 'now'), strftime('%Y-%m-%d 09:20:00', 'now'), 1, 'D', 'Téves feladás'),
    (34223, '001', 'K0044', 'B', 'B0001.1', 'S', 'S0001', 50800, strftime('%Y-%m-%d 00:00:00', 'now'), 1,
     strftime('%Y-%m-%d 10:00:00', 'now'), strftime('%Y-%m-%d 10:05:00', 'now'), 1, '6', 'Kétszer feladva');

-- The account statement list.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_folyoszla_riport_fut', 'Folyószámla lista futtatása');
INSERT OR IGNORE INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_folyoszla_riport_fut'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_folyoszla_riport_fut');

-- The posting checks.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_konyvelest_ellenoriz', 'Könyvelés ellenőrzése'),
    ('konyvfunc_setdat_kontirozas', 'Megadott dátum utáni könyvelés lekérdezése');
INSERT OR IGNORE INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_konyvelest_ellenoriz'),
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_setdat_kontirozas'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_konyvelest_ellenoriz'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_setdat_kontirozas');
