-- The demo's books open their first open year as a real installation's year opening does:
-- what each customer's account holds from the closed years (his invoices, payments and
-- compensations of 2024 and 2025, settled or not) stands in the ledger as one opening item
-- on the customers' account (311) under his ledger partner, on the year's first day, against
-- the opening balance account (491). The closed years' ledger never held those items, so the
-- ledger's customer analytics knew nothing of what the customer account carried over: Nagy
-- Bt. owed 6 132 715 on his account and nothing in the ledger.
CREATE TEMP TABLE seed_opening_year AS
SELECT CAST(strftime('%Y', max(c_date)) AS INTEGER) + 1 AS year FROM acc_close_date WHERE type = 7;

CREATE TEMP TABLE seed_customer_openings AS
SELECT row_number() OVER (ORDER BY c.cus_id) AS n, c.cus_id, c.cus_name, c.cus_postcode, c.cus_cessnum,
       sum(a.cus_debit_amount - a.cus_credit_amount) AS balance
  FROM customer_account a JOIN customer c ON c.cus_id = a.customer_id
 WHERE a.customer_account_type_id = 1
   AND a.document_date < (SELECT year || '-01-01' FROM seed_opening_year)
 GROUP BY c.cus_id, c.cus_name, c.cus_postcode, c.cus_cessnum
HAVING abs(sum(a.cus_debit_amount - a.cus_credit_amount)) >= 0.005;

-- A customer the ledger has no partner for gets one, as his first booked invoice would give
-- him: under his own number where it is free.
INSERT INTO konyvelesi_cimek (knyvcim_id, knyvcim_nev, knyvcim_irszam, knyvcim_adoszam, country_iso_kod,
                              szall_fkv_szam, vevo_fkv_szam)
SELECT CASE WHEN EXISTS (SELECT 1 FROM konyvelesi_cimek k WHERE k.knyvcim_id = o.cus_id) THEN
                (SELECT max(knyvcim_id) FROM konyvelesi_cimek) + o.n
            ELSE o.cus_id END,
       o.cus_name, o.cus_postcode, o.cus_cessnum, 'HU', '454', '311'
  FROM seed_customer_openings o
 WHERE NOT EXISTS (SELECT 1 FROM konyvelesi_cimek k WHERE k.knyvcim_nev = o.cus_name);

-- The opening item and its counter item on the opening balance account, booked.
INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, kont_megjegyzes, fkv_id,
                          dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, dim9_knyvcim_id, cus_id,
                          ellen_kont_id, k_ugyi_id_kontirozo, kont_kontirdat)
SELECT 33800 + 2 * o.n + s.side,
       CASE WHEN (s.side = 0) = (o.balance > 0) THEN 'T' ELSE 'K' END,
       'NY' || y.year, abs(o.balance), 'K', 'Nyitó egyenleg - ' || o.cus_name,
       (SELECT min(f.fkv_id) FROM fokonyvi_karton f
         WHERE f.fkv_szamlaszam = CASE s.side WHEN 0 THEN '311' ELSE '491' END AND f.fkv_ervenyessegiev = y.year),
       CASE s.side WHEN 0 THEN '311' ELSE '491' END, y.year || '-01-01 00:00:00', 'N',
       CASE s.side WHEN 0 THEN (SELECT min(k.knyvcim_id) FROM konyvelesi_cimek k WHERE k.knyvcim_nev = o.cus_name) END,
       o.cus_id, 33800 + 2 * o.n + 1 - s.side, 12, y.year || '-01-02 09:00:00'
  FROM seed_customer_openings o, seed_opening_year y, (SELECT 0 AS side UNION ALL SELECT 1) s;

DROP TABLE seed_customer_openings;
DROP TABLE seed_opening_year;
