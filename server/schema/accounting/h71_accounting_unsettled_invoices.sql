-- Unsettled incoming invoices: the fixed title of the VAT lines of an incoming invoice,
-- the advance a site's invoice was reduced by, and last month's supplier invoices of the
-- demo (one open, one paid in part, one paid in full) with their supplier-account and VAT
-- lines, so that the list of the month the VAT list proposes has something in it.

INSERT OR IGNORE INTO fix_jogcimek (kod, k_jogc_id, megnevezes) VALUES
    ('SSA', '466001', 'Előzetesen felszámított ÁFA (bejövő számla)');

-- The advance already paid that the site deducted from the invoice's total.
ALTER TABLE talca_szamla_fej ADD COLUMN betudott_eloleg NUMBER(18,2);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('konyvfunc_kiegyenlitetlen_szall_szla', 'Kiegyenlítettlen bejövő számlák');
INSERT OR IGNORE INTO zsm_function_functiongroup (sm_functiongroup_id, sm_function_id) VALUES
    ('2b7e1a40-0000-4000-8000-000000000001', 'konyvfunc_kiegyenlitetlen_szall_szla'),
    ('2b7e1a40-0000-4000-8000-000000000002', 'konyvfunc_kiegyenlitetlen_szall_szla');

INSERT INTO talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, t_szlafej_kulsoid, beki_tipus, t_biz_all_azonosito,
                              knyvcim_id, t_szlafej_teljdat, t_szlafej_keltdat, t_szlafej_afadat, t_szlafej_bizszama,
                              k_ugyi_id, betudott_eloleg)
SELECT i.id, i.site, i.ext, 'B', 'K', i.cim, strftime('%Y-%m-%d 00:00:00', 'now', 'start of month', '-1 month', i.days),
       strftime('%Y-%m-%d 00:00:00', 'now', 'start of month', '-1 month', i.days),
       strftime('%Y-%m-%d 00:00:00', 'now', 'start of month', '-1 month', i.days), i.nr, 1, i.advance
FROM (SELECT '001.S34581' id, '001' site, 'S34581' ext, 33001 cim, '+4 days' days, 'SZA-4471' nr, NULL advance
      UNION ALL SELECT '002.S34582', '002', 'S34582', 2, '+9 days', 'RL-2210', 50000
      UNION ALL SELECT '001.S34583', '001', 'S34583', 33001, '+15 days', 'SZA-4502', NULL) i;

-- Per invoice: the supplier line (credit, title SS), the VAT line (debit, title SSA) and
-- the cost line; the payments are debit lines of the supplier account. Like the other
-- account items, the lines name their partner (cus_id).
INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_afaalap, kont_status, kont_megjegyzes,
                          fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, dim4_kont_telephely, dim9_knyvcim_id,
                          dim12_k_jogc_id, bizonylattipus, beki_tipus, dim31_ktg_telephely, t_szlafej_id, t_bankfej_id,
                          cus_id)
SELECT i.id, i.tk, i.nr, i.amount, i.base, 'K', i.memo,
       (SELECT f.fkv_id FROM fokonyvi_karton f WHERE f.fkv_szamlaszam = i.acc ORDER BY f.fkv_ervenyessegiev DESC LIMIT 1),
       i.acc, strftime('%Y-%m-%d 00:00:00', 'now', 'start of month', '-1 month', i.days), i.site, i.cim, i.title,
       i.kind, 'B', i.site, i.szla, i.bank, CASE i.cim WHEN 2 THEN 3 ELSE 1 END
FROM (SELECT 34581 id, 'K' tk, 'SZA-4471' nr, 254000 amount, NULL base, 'Alkatrész beszerzés' memo, '454' acc,
             '+4 days' days, '001' site, 33001 cim, '454001' title, 'S' kind, '001.S34581' szla, NULL bank
      UNION ALL SELECT 34582, 'T', 'SZA-4471', 54000, 200000, 'Alkatrész beszerzés ÁFA', '466', '+4 days', '001',
             33001, '466001', 'S', '001.S34581', NULL
      UNION ALL SELECT 34583, 'T', 'SZA-4471', 200000, NULL, 'Alkatrész beszerzés', '51', '+4 days', '001', 33001,
             NULL, 'S', '001.S34581', NULL
      UNION ALL SELECT 34584, 'K', 'RL-2210', 381000, NULL, 'Fuvardíj', '454', '+9 days', '002', 2, '454001', 'S',
             '002.S34582', NULL
      UNION ALL SELECT 34585, 'T', 'RL-2210', 81000, 300000, 'Fuvardíj ÁFA', '466', '+9 days', '002', 2, '466001',
             'S', '002.S34582', NULL
      UNION ALL SELECT 34586, 'T', 'RL-2210', 300000, NULL, 'Fuvardíj', '51', '+9 days', '002', 2, NULL, 'S',
             '002.S34582', NULL
      UNION ALL SELECT 34587, 'K', 'SZA-4502', 127000, NULL, 'Gumiabroncs beszerzés', '454', '+15 days', '001',
             33001, '454001', 'S', '001.S34583', NULL
      UNION ALL SELECT 34588, 'T', 'SZA-4502', 27000, 100000, 'Gumiabroncs beszerzés ÁFA', '466', '+15 days', '001',
             33001, '466001', 'S', '001.S34583', NULL
      UNION ALL SELECT 34589, 'T', 'SZA-4502', 100000, NULL, 'Gumiabroncs beszerzés', '51', '+15 days', '001', 33001,
             NULL, 'S', '001.S34583', NULL
      UNION ALL SELECT 34590, 'T', 'BK-0093', 150000, NULL, 'Rába Logisztika Zrt. részfizetés', '454', '+20 days',
             '002', 2, NULL, 'B', NULL, '002.B34590'
      UNION ALL SELECT 34591, 'T', 'BK-0094', 127000, NULL, 'Szabó Autóalkatrész Kft. átutalás', '454', '+22 days',
             '001', 33001, NULL, 'B', NULL, '001.B34591') i
WHERE EXISTS (SELECT 1 FROM fokonyvi_karton f WHERE f.fkv_szamlaszam = i.acc);

INSERT INTO fkv_kiegyenlites (kapcsolo_id, kont_id_tartozik, kont_id_kovetel, kapcsolo_osszeg, kapcsolo_status,
                              kapcsolo_rogzites)
SELECT l.id, l.t, l.k, l.amount, 'E', strftime('%Y-%m-%d 00:00:00', 'now', 'start of month', '-1 month', '+22 days')
FROM (SELECT 34581 id, 34590 t, 34584 k, 150000 amount
      UNION ALL SELECT 34582, 34591, 34587, 127000) l
WHERE EXISTS (SELECT 1 FROM fkv_forgalom WHERE kont_id = l.t) AND EXISTS (SELECT 1 FROM fkv_forgalom WHERE kont_id = l.k);
