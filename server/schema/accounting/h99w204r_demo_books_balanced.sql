-- The demo's books balance. Several seeds booked only the customer or supplier side of a
-- document (the invoices the account statements, settlements and partner balances read,
-- their bank and cash payments): each gets the other side it lacked, on the accounts the
-- pre-posting proposes for its kind (an invoice's revenue and VAT, the bank's or the
-- desk's money account, a cost), dated and numbered as its booked line, so that every
-- booked document's debits equal its credits. The new lines name the document's customer
-- (as its booked lines do) but no accounting partner, and carry no VAT code, so the partner
-- accounts and the VAT lists read what they read before. And the
-- documents waiting on the staging tray without items get the items they stand for, so
-- that the pre-posting proposes their lines and they can be booked.

-- The booked documents whose sides differ: by their tray key, else by kind and number.
CREATE TEMP TABLE seed_unbalanced AS
SELECT d.doc, d.diff, d.src, CASE WHEN d.kind = 'S' AND d.diff > 0 THEN
           CASE WHEN s.kont_megjegyzes LIKE '%lkatrész%' THEN '913' ELSE '914' END
       WHEN d.kind = 'S' THEN '52'
       WHEN d.kind = 'B' THEN '384'
       WHEN d.kind = 'P' THEN '381'
       WHEN d.diff > 0 THEN '96'
       ELSE '52' END AS acc,
       d.kind IN ('S') AS vat
FROM (SELECT coalesce(t_szlafej_id, t_ptarfej_id, t_bankfej_id, t_befej_id, t_egyebfej_id,
                      bizonylattipus || ':' || kont_bizszam) AS doc,
             min(bizonylattipus) AS kind,
             sum(CASE WHEN kont_t_k = 'T' THEN kont_osszeg ELSE -kont_osszeg END) AS diff,
             min(kont_id) AS src
      FROM fkv_forgalom
      WHERE kont_status = 'K' AND k_vegyes_fejid IS NULL AND bizonylattipus IN ('S', 'B', 'P', 'E', 'L')
      GROUP BY 1
      HAVING abs(sum(CASE WHEN kont_t_k = 'T' THEN kont_osszeg ELSE -kont_osszeg END)) > 0.005) d
JOIN fkv_forgalom s ON s.kont_id = d.src;

-- The lines to add: the counter amount (an invoice's net at 27 % and its VAT).
CREATE TEMP TABLE seed_counter AS
SELECT u.src, u.diff < 0 AS debit, u.acc, CASE WHEN u.vat THEN round(abs(u.diff) / 1.27, 2) ELSE abs(u.diff) END AS amount,
       NULL AS base
FROM seed_unbalanced u
UNION ALL
SELECT u.src, u.diff < 0, CASE WHEN u.diff > 0 THEN '467' ELSE '466' END,
       round(abs(u.diff) - round(abs(u.diff) / 1.27, 2), 2), round(abs(u.diff) / 1.27, 2)
FROM seed_unbalanced u WHERE u.vat;

INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, kont_tipus, kont_megjegyzes,
                          kont_afaalap, kont_teljdat, kont_kialldat, kont_fizhatdat, kont_afadat, kont_kontirdat,
                          fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, dim3_k_ktg_id, dim4_kont_telephely,
                          dim7_k_ugyi_id, bizonylattipus, t_szlafej_iktatszam, dim31_ktg_telephely, beki_tipus,
                          k_ugyi_id_kontirozo, t_szlafej_id, t_sztorzs_id, t_ptarfej_id, t_ptorzs_id, t_bankfej_id,
                          t_btorzs_id, t_befej_id, t_betorz_id, t_egyebfej_id, t_etorzs_id, cus_id)
SELECT 96000 + row_number() OVER (ORDER BY c.src, c.acc), CASE WHEN c.debit THEN 'T' ELSE 'K' END, s.kont_bizszam,
       c.amount, 'K', s.kont_tipus, s.kont_megjegyzes, c.base, s.kont_teljdat, s.kont_kialldat, s.kont_fizhatdat,
       s.kont_afadat, s.kont_kontirdat,
       CASE WHEN s.fkv_id IS NULL THEN NULL ELSE
           (SELECT k.fkv_id FROM fokonyvi_karton k JOIN fokonyvi_karton o ON o.fkv_id = s.fkv_id
            WHERE k.fkv_szamlaszam = c.acc AND k.fkv_ervenyessegiev = o.fkv_ervenyessegiev) END,
       c.acc, s.dim2_kont_datum, s.dim3_k_ktg_id, s.dim4_kont_telephely, s.dim7_k_ugyi_id, s.bizonylattipus,
       s.t_szlafej_iktatszam, s.dim31_ktg_telephely, s.beki_tipus, s.k_ugyi_id_kontirozo, s.t_szlafej_id,
       s.t_sztorzs_id, s.t_ptarfej_id, s.t_ptorzs_id, s.t_bankfej_id, s.t_btorzs_id, s.t_befej_id, s.t_betorz_id,
       s.t_egyebfej_id, s.t_etorzs_id, s.cus_id
FROM seed_counter c JOIN fkv_forgalom s ON s.kont_id = c.src
WHERE c.amount > 0;

DROP TABLE seed_counter;
DROP TABLE seed_unbalanced;

-- The staged documents without items: the cash receipt of Nagy Péter (the customer 1 of
-- the accounting), the office supplies paid out of the desk, the OTP statement's customer
-- receipt and supplier payment, the part taken for the firm's own use, and the two
-- miscellaneous documents (a compensation on the customer's account and a rent recharged).
UPDATE tmp_talca_penztar_fej SET beki_tipus = 'KI' WHERE t_ptarfej_id = '001.P33002' AND beki_tipus = 'K';
UPDATE talca_penztar_fej SET beki_tipus = 'KI' WHERE t_ptarfej_id = '001.P33002' AND beki_tipus = 'K';
INSERT INTO tmp_talca_penztar_torzs (t_ptorzs_id, t_ptarfej_id, t_ptorzs_telephely, t_ptorzs_megnevezes,
                                     t_ptorzs_jogcim_szoveg, t_ptorzs_osszeg, fkv_osszeg, netto, knyvcim_id, k_ktg_id,
                                     iso_code, rate, curr_value)
SELECT '001.P33001.1', '001.P33001', '001', 'Készpénzes befizetés', 'Vevői befizetés', 48260, 48260, 48260, 1, '02',
       'HUF', 1, 48260
WHERE EXISTS (SELECT 1 FROM tmp_talca_penztar_fej WHERE t_ptarfej_id = '001.P33001')
UNION ALL
SELECT '001.P33002.1', '001.P33002', '001', 'Irodaszer vásárlás', 'Irodaszer', 12700, 12700, 10000, NULL, '02', 'HUF',
       1, 12700
WHERE EXISTS (SELECT 1 FROM tmp_talca_penztar_fej WHERE t_ptarfej_id = '001.P33002');
-- The staged statement's items, unless the bank titles' seed gave it its items already.
INSERT INTO tmp_talca_bank_torzs (t_btorzs_id, t_bankfej_id, t_btorzs_telephely, beki_tipus, knyvcim_id,
                                  t_btorzs_megnevezes, t_btorzs_jogcim_szoveg, t_btorzs_osszeg, fkv_osszeg, iso_code,
                                  rate, curr_value)
SELECT '001.B33001.1', '001.B33001', '001', 'B', 1, 'Nagy Péter átutalás', 'Vevői befizetés', 215000, 215000, 'HUF', 1,
       215000
WHERE EXISTS (SELECT 1 FROM tmp_talca_bank_fej WHERE t_bankfej_id = '001.B33001')
  AND NOT EXISTS (SELECT 1 FROM tmp_talca_bank_torzs WHERE t_bankfej_id = '001.B33001')
UNION ALL
SELECT '001.B33001.2', '001.B33001', '001', 'KI', 2, 'Rába Logisztika Zrt. fuvardíj', 'Szállítói kifizetés', 38100,
       38100, 'HUF', 1, 38100
WHERE EXISTS (SELECT 1 FROM tmp_talca_bank_fej WHERE t_bankfej_id = '001.B33001')
  AND NOT EXISTS (SELECT 1 FROM tmp_talca_bank_torzs WHERE t_bankfej_id = '001.B33001');
INSERT INTO tmp_talca_belsobiz_torzs (t_betorz_id, t_befej_id, t_betorzs_telephely, t_betorzs_megnevezes,
                                      t_betorzs_jogcim, fkv_osszeg, netto, k_ktg_id, torzs_elabe, iso_code, rate,
                                      curr_value)
SELECT '001.L33001.1', '001.L33001', '001', 'Fékbetét hátsó, műhelyautóra', 'Saját felhasználás', 18400, 18400, '02',
       18400, 'HUF', 1, 18400
WHERE EXISTS (SELECT 1 FROM tmp_talca_belsobiz_fej WHERE t_befej_id = '001.L33001');
UPDATE tmp_talca_egyeb_torzs SET knyvcim_id = 1, fkv_osszeg = 96000, iso_code = 'HUF', rate = 1, curr_value = 96000,
                                 knyv_datum = (SELECT t_egyebfej_datum FROM tmp_talca_egyeb_fej h
                                               WHERE h.t_egyebfej_id = tmp_talca_egyeb_torzs.t_egyebfej_id),
                                 t_kialldat = (SELECT t_egyebfej_datum FROM tmp_talca_egyeb_fej h
                                               WHERE h.t_egyebfej_id = tmp_talca_egyeb_torzs.t_egyebfej_id)
WHERE t_etorzs_id = '001.E33001.1' AND fkv_osszeg IS NULL;
UPDATE tmp_talca_egyeb_fej SET t_egyebfej_megjegyzes1 = 'Bérleti díj átterhelés, Rába Logisztika Zrt.'
WHERE t_egyebfej_id = '001.E33002' AND t_egyebfej_megjegyzes1 = 'Üres feladás';
INSERT INTO tmp_talca_egyeb_torzs (t_etorzs_id, t_egyebfej_id, t_etorzs_telephely, t_etorzs_kulsoid, beki_tipus,
                                   knyvcim_id, t_etorzs_megnevezes, t_etorzs_jogcim, t_etorzs_osszeg, knyv_datum,
                                   t_kialldat, fkv_osszeg, k_ktg_id, iso_code, rate, curr_value)
SELECT '001.E33002.1', h.t_egyebfej_id, '001', 'E33002/1', 'K', 2, 'Telephely bérleti díj átterhelés', 'Bérleti díj',
       12000, h.t_egyebfej_datum, h.t_egyebfej_datum, 12000, '02', 'HUF', 1, 12000
FROM tmp_talca_egyeb_fej h
WHERE h.t_egyebfej_id = '001.E33002'
  AND NOT EXISTS (SELECT 1 FROM tmp_talca_egyeb_torzs t WHERE t.t_egyebfej_id = h.t_egyebfej_id);
