-- The customers' payments and small differences that the seed put on their accounts alone
-- stand in the ledger too, on the day of the account item: a transfer on the bank's
-- clearing account (384), a cash payment in the cash desk (381), a miscellaneous item (a
-- rounding or a small difference written off) on the other income (96), each against the
-- customer's account (311) under his ledger partner. BK-2026/0141, P-2026/0301 and
-- VEGY-2026/0012 settled Dunakanyar Flotta Kft.'s GYJ-2026/000001 on his account while his
-- ledger balance still owed it. Only items of days the books still take: a closed period's
-- stays as its close left it.
CREATE TEMP TABLE seed_account_payments AS
SELECT row_number() OVER (ORDER BY a.document_date, a.account_id) AS n, a.account_id, a.customer_id,
       a.document_number AS nr, a.document_type_id AS kind, a.document_date AS day,
       a.cus_debit_amount - a.cus_credit_amount AS balance, a.memo,
       (SELECT min(k.knyvcim_id) FROM konyvelesi_cimek k WHERE k.knyvcim_nev = c.cus_name) AS partner,
       CAST(strftime('%Y', a.document_date) AS INTEGER) AS year
  FROM customer_account a JOIN customer c ON c.cus_id = a.customer_id
 WHERE a.customer_account_type_id = 1 AND a.document_type_id IN (3, 4, 5) AND a.guid LIKE '{CA-%}'
   AND abs(a.cus_debit_amount - a.cus_credit_amount) >= 0.005
   AND a.document_date > (SELECT max(c_date) FROM acc_close_date WHERE type IN (4, 6, 7))
   AND NOT EXISTS (SELECT 1 FROM fkv_forgalom f WHERE f.kont_bizszam = a.document_number)
   AND EXISTS (SELECT 1 FROM konyvelesi_cimek k WHERE k.knyvcim_nev = c.cus_name);

INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, kont_megjegyzes, fkv_id,
                          dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, dim9_knyvcim_id, cus_id,
                          ellen_kont_id, k_ugyi_id_kontirozo, kont_kontirdat)
SELECT 33850 + 2 * p.n + s.side,
       CASE WHEN (s.side = 0) = (p.balance > 0) THEN 'T' ELSE 'K' END,
       p.nr, abs(p.balance), 'K', p.memo,
       (SELECT min(f.fkv_id) FROM fokonyvi_karton f WHERE f.fkv_ervenyessegiev = p.year AND f.fkv_szamlaszam =
            CASE WHEN s.side = 0 THEN '311' WHEN p.kind = 3 THEN '384' WHEN p.kind = 4 THEN '381' ELSE '96' END),
       CASE WHEN s.side = 0 THEN '311' WHEN p.kind = 3 THEN '384' WHEN p.kind = 4 THEN '381' ELSE '96' END,
       p.day, CASE p.kind WHEN 3 THEN 'B' WHEN 4 THEN 'P' ELSE 'V' END,
       CASE s.side WHEN 0 THEN p.partner END, p.customer_id, 33850 + 2 * p.n + 1 - s.side, 12, p.day
  FROM seed_account_payments p, (SELECT 0 AS side UNION ALL SELECT 1) s;

DROP TABLE seed_account_payments;
