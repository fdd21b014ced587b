-- Each invoice of the demo is booked once, from its tray document. The reconciliation's
-- seed booked the autumn invoices of the customer accounts (SZ-2026/00412, /00477, /00489)
-- and the OTP transfer BK-2026/0311 a second time, beside the partner balance report's
-- bookings of the same documents from the tray, and those second bookings, SZ-2026/00455,
-- SZ-2026/00502, the supplier invoice AT-88231 and the VAT items of the month before
-- (SZ-0412, SZ-0419, BE-0077) named no tray document, and the settlements' two invoices of
-- this year named one the tray did not hold: their VAT lines stood in the VAT list without
-- a partner, some twice. The second bookings go, with the lines the books' balancing gave
-- them; every other booked invoice gets its tray document (its partner, number and dates as
-- booked, an item per VAT line, marked booked), and its lines and its VAT line name it and
-- its partner. The bookings keep their days, so the exchange seed's stay counted back from
-- the day the database is made. Two of the invoices stay booked with another amount than
-- their account items, as their seeds meant: SZ-2026/00489 (98 000 against 89 500) and
-- SZ-2026/00502 (47 500 against 45 700).

-- The second bookings: booked lines of no tray document whose number the books hold booked
-- under a tray document of the same kind.
DELETE FROM fkv_forgalom
WHERE (kont_id BETWEEN 31001 AND 31004 OR kont_id BETWEEN 96001 AND 96999)
  AND kont_status = 'K' AND k_vegyes_fejid IS NULL
  AND coalesce(t_szlafej_id, t_ptarfej_id, t_bankfej_id, t_befej_id, t_egyebfej_id) IS NULL
  AND EXISTS (SELECT 1 FROM fkv_forgalom o
              WHERE o.kont_bizszam = fkv_forgalom.kont_bizszam AND o.kont_status = 'K'
                AND o.bizonylattipus = fkv_forgalom.bizonylattipus
                AND coalesce(o.t_szlafej_id, o.t_ptarfej_id, o.t_bankfej_id, o.t_befej_id, o.t_egyebfej_id)
                    IS NOT NULL)
  AND NOT EXISTS (SELECT 1 FROM fkv_kiegyenlites k
                  WHERE k.kont_id_tartozik = fkv_forgalom.kont_id OR k.kont_id_kovetel = fkv_forgalom.kont_id);

-- The invoices booked without a tray document: the key each gets and its partner; and the
-- booked invoices whose lines name a tray document the tray does not hold.
CREATE TEMP TABLE seed_invoice_heads AS
SELECT n.nr, n.head, n.partner, v.dim2_kont_datum AS day, v.dim1_kont_fkv_szam = '466' AS incoming,
       coalesce(v.dim33_inv_type_id, CASE v.dim1_kont_fkv_szam WHEN '466' THEN 3 ELSE 1 END) AS inv_type,
       coalesce(v.dim4_kont_telephely, '001') AS site, v.t_szlafej_iktatszam AS filing
FROM (SELECT 'SZ-2026/00455' nr, '37505' head, 2 partner
      UNION ALL SELECT 'SZ-2026/00502', '001.S31006', 1
      UNION ALL SELECT 'AT-88231', '001.S31011', 33003
      UNION ALL SELECT 'SZ-0412', '001.S34901', 33001
      UNION ALL SELECT 'SZ-0419', '001.S34902', 33002
      UNION ALL SELECT 'BE-0077', '001.S34903', 33001) n
JOIN fkv_forgalom v ON v.kont_bizszam = n.nr AND v.kont_status = 'K' AND v.dim1_kont_fkv_szam IN ('466', '467')
                   AND v.kont_afaalap > 0 AND v.t_szlafej_id IS NULL AND v.k_vegyes_fejid IS NULL
WHERE EXISTS (SELECT 1 FROM konyvelesi_cimek c WHERE c.knyvcim_id = n.partner)
  AND NOT EXISTS (SELECT 1 FROM talca_szamla_fej h WHERE h.t_szlafej_id = n.head OR h.t_szlafej_bizszama = n.nr)
  AND (SELECT count(*) FROM fkv_forgalom c WHERE c.kont_bizszam = n.nr AND c.kont_status = 'K'
         AND c.dim1_kont_fkv_szam IN ('466', '467')) = 1
UNION ALL
SELECT min(v.kont_bizszam), v.t_szlafej_id, min(v.dim9_knyvcim_id), min(v.dim2_kont_datum),
       min(v.dim1_kont_fkv_szam) = '466',
       coalesce(min(v.dim33_inv_type_id), CASE min(v.dim1_kont_fkv_szam) WHEN '466' THEN 3 ELSE 1 END),
       coalesce(min(v.dim4_kont_telephely), '001'), min(v.t_szlafej_iktatszam)
FROM fkv_forgalom v
WHERE v.kont_status = 'K' AND v.dim1_kont_fkv_szam IN ('466', '467') AND v.kont_afaalap > 0
  AND v.t_szlafej_id IS NOT NULL AND v.dim9_knyvcim_id IS NOT NULL
  AND NOT EXISTS (SELECT 1 FROM talca_szamla_fej h WHERE h.t_szlafej_id = v.t_szlafej_id)
  AND NOT EXISTS (SELECT 1 FROM tmp_talca_szamla_fej h WHERE h.t_szlafej_id = v.t_szlafej_id)
GROUP BY v.t_szlafej_id
HAVING count(DISTINCT v.kont_bizszam) = 1 AND count(DISTINCT v.dim9_knyvcim_id) = 1
   AND count(DISTINCT substr(v.dim2_kont_datum, 1, 10)) = 1;

INSERT INTO talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, t_szlafej_kulsoid, beki_tipus, t_biz_all_azonosito,
                              knyvcim_id, t_szlafej_kialldat, t_szlafej_teljdat, t_szlafej_keltdat,
                              t_szlafej_fizhatdat, t_szlafej_afadat, t_szlafej_bizszama, k_ugyi_id,
                              t_szlafej_iktatszam, inv_type_id)
SELECT s.head, s.site, substr(s.head, instr(s.head, '.') + 1), CASE WHEN s.incoming THEN 'B' ELSE 'K' END, 'K', s.partner, s.day, s.day, s.day,
       coalesce((SELECT min(a.payment_deadline_date) FROM customer_account a WHERE a.document_number = s.nr),
                datetime(s.day, CASE WHEN s.incoming THEN '+30 days' ELSE '+15 days' END)),
       s.day, s.nr, 1,
       coalesce(s.filing, (SELECT min(a.filing_number) FROM customer_account a WHERE a.document_number = s.nr)),
       s.inv_type
FROM seed_invoice_heads s;

-- The document's booked lines name it; lines booked without a kind are an invoice's.
UPDATE fkv_forgalom SET
    t_szlafej_id = (SELECT s.head FROM seed_invoice_heads s WHERE s.nr = fkv_forgalom.kont_bizszam),
    bizonylattipus = coalesce(bizonylattipus, 'S')
WHERE kont_status = 'K' AND k_vegyes_fejid IS NULL
  AND coalesce(t_szlafej_id, t_ptarfej_id, t_bankfej_id, t_befej_id, t_egyebfej_id) IS NULL
  AND coalesce(bizonylattipus, 'S') = 'S'
  AND kont_bizszam IN (SELECT nr FROM seed_invoice_heads);

-- A booked invoice of the tray is marked booked, and its VAT line names its partner.
UPDATE talca_szamla_fej SET
    beki_tipus = coalesce(beki_tipus, CASE WHEN inv_type_id = 3 THEN 'B' ELSE 'K' END),
    t_biz_all_azonosito = 'K'
WHERE t_szlafej_id IN ('37501', '37503', '37506') AND t_biz_all_azonosito IS NULL
  AND EXISTS (SELECT 1 FROM fkv_forgalom f WHERE f.t_szlafej_id = talca_szamla_fej.t_szlafej_id
              AND f.kont_status = 'K');
UPDATE fkv_forgalom SET dim9_knyvcim_id =
    (SELECT h.knyvcim_id FROM talca_szamla_fej h WHERE h.t_szlafej_id = fkv_forgalom.t_szlafej_id)
WHERE kont_status = 'K' AND dim1_kont_fkv_szam IN ('466', '467') AND dim9_knyvcim_id IS NULL
  AND t_szlafej_id IN (SELECT head FROM seed_invoice_heads UNION ALL SELECT '37501' UNION ALL SELECT '37503'
                       UNION ALL SELECT '37506');

-- A booked VAT line stands at its invoice's site, so that the VAT list shows the site and a
-- list of one site holds the invoice: the lines the books' balancing gave the reconciliation's
-- and the partner balance report's invoices had none.
UPDATE fkv_forgalom SET dim4_kont_telephely =
    (SELECT h.t_szlafej_telephely FROM talca_szamla_fej h WHERE h.t_szlafej_id = fkv_forgalom.t_szlafej_id)
WHERE kont_status = 'K' AND dim1_kont_fkv_szam IN ('466', '467') AND dim4_kont_telephely IS NULL
  AND t_szlafej_id IN (SELECT h.t_szlafej_id FROM talca_szamla_fej h WHERE h.t_szlafej_telephely IS NOT NULL);

-- The items of every booked invoice of the tray that has none (these, and last month's
-- supplier invoices of the unsettled list): one per VAT line, its base at the line's code
-- and the gross it makes, so that the period check finds the booked VAT equal to the
-- invoice's.
INSERT INTO talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, t_sztorzs_telephely, t_sztorzs_megnevezes,
                                t_sztorzs_jogcim_szoveg, fkv_osszeg, netto, k_afakod_id, k_ktg_id, iso_code, rate,
                                curr_value, foly_type)
SELECT h.t_szlafej_id || '.' || row_number() OVER (PARTITION BY h.t_szlafej_id ORDER BY v.kont_id), h.t_szlafej_id,
       h.t_szlafej_telephely, v.kont_megjegyzes, v.kont_megjegyzes, v.kont_afaalap + v.kont_osszeg, v.kont_afaalap,
       v.dim10_k_afakod_id, v.dim3_k_ktg_id, 'HUF', 1, v.kont_afaalap + v.kont_osszeg,
       CASE WHEN v.dim1_kont_fkv_szam = '466' THEN 'SK' ELSE 'VT' END
FROM talca_szamla_fej h
JOIN fkv_forgalom v ON v.t_szlafej_id = h.t_szlafej_id AND v.kont_status = 'K'
                   AND v.dim1_kont_fkv_szam IN ('466', '467') AND v.kont_afaalap > 0
WHERE NOT EXISTS (SELECT 1 FROM talca_szamla_torzs t WHERE t.t_szlafej_id = h.t_szlafej_id);

DROP TABLE seed_invoice_heads;
