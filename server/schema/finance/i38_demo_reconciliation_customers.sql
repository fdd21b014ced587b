-- The reconciliation's seed booked the customers' documents under two ledger partners of its
-- own, "Kovács és Társa Bt." (1) and "Rába Logisztika Zrt." (2), that are no customer, and
-- left two invoices booked with another amount than their account items, so that a
-- customer's account and his ledger balance told two stories. As a dealership's books hold
-- them: a document stands under the customer whose account holds it, with the amount it was
-- booked with, and the two partners are the customers they name, with their documents on
-- their accounts.

-- The documents of the customer accounts' items go under their customers' ledger partners:
-- SZ-2026/00412, SZ-2026/00477 and BK-2026/0311 are Dunakanyar Flotta Kft.'s, SZ-2026/00489
-- and P-2026/0217 Nagy Bt.'s, SZ-2026/00502 Kovács János's.
CREATE TEMP TABLE seed_account_documents AS
SELECT a.document_number AS nr, a.customer_id AS cus_id,
       (SELECT min(k.knyvcim_id) FROM konyvelesi_cimek k WHERE k.knyvcim_nev = c.cus_name) AS partner
  FROM customer_account a JOIN customer c ON c.cus_id = a.customer_id
 WHERE a.account_id BETWEEN 31001 AND 31006 AND a.customer_account_type_id = 1;
UPDATE fkv_forgalom SET
    dim9_knyvcim_id = (SELECT d.partner FROM seed_account_documents d WHERE d.nr = fkv_forgalom.kont_bizszam),
    cus_id = (SELECT d.cus_id FROM seed_account_documents d WHERE d.nr = fkv_forgalom.kont_bizszam)
 WHERE kont_bizszam IN (SELECT nr FROM seed_account_documents WHERE partner IS NOT NULL)
   AND (dim9_knyvcim_id IN (1, 2) OR (dim9_knyvcim_id IS NULL AND dim1_kont_fkv_szam LIKE '31%'));
UPDATE talca_szamla_fej SET
    knyvcim_id = (SELECT d.partner FROM seed_account_documents d WHERE d.nr = talca_szamla_fej.t_szlafej_bizszama)
 WHERE t_szlafej_bizszama IN (SELECT nr FROM seed_account_documents WHERE partner IS NOT NULL)
   AND knyvcim_id IN (1, 2);
-- The account items take the amounts the invoices were booked with: SZ-2026/00489 98 000
-- (its cash payment of 89 500 leaves 8 500 open), SZ-2026/00502 47 500.
UPDATE customer_account SET
    cus_debit_amount = (SELECT sum(f.t_osszeg - f.k_osszeg) FROM fkv_forgalom f
                         WHERE f.kont_bizszam = customer_account.document_number AND f.kont_status = 'K'
                           AND f.dim1_kont_fkv_szam LIKE '31%'),
    cus_debit_amount_curr = (SELECT sum(f.t_osszeg - f.k_osszeg) FROM fkv_forgalom f
                              WHERE f.kont_bizszam = customer_account.document_number AND f.kont_status = 'K'
                                AND f.dim1_kont_fkv_szam LIKE '31%')
 WHERE account_id IN (31004, 31006) AND document_type_id = 1
   AND (SELECT sum(f.t_osszeg - f.k_osszeg) FROM fkv_forgalom f
         WHERE f.kont_bizszam = customer_account.document_number AND f.kont_status = 'K'
           AND f.dim1_kont_fkv_szam LIKE '31%') > 0;
DROP TABLE seed_account_documents;

-- The two partners are customers of the dealership, under the numbers 20601 and 20602.
INSERT INTO customer (cus_id, cus_name, cus_cessnum, cus_postcode, cus_city, cus_address, cus_guid, cus_firm_flg)
SELECT 20600 + k.knyvcim_id, k.knyvcim_nev, k.knyvcim_adoszam, k.knyvcim_irszam, k.knyvcim_varos, k.knyvcim_utca,
       k.cus_guid, 'T'
  FROM konyvelesi_cimek k
 WHERE k.knyvcim_id IN (1, 2) AND NOT EXISTS (SELECT 1 FROM customer c WHERE c.cus_name = k.knyvcim_nev);
UPDATE konyvelesi_cimek SET t_cim_kulsoid = 20600 + knyvcim_id
 WHERE knyvcim_id IN (1, 2) AND EXISTS (SELECT 1 FROM customer c WHERE c.cus_id = 20600 + konyvelesi_cimek.knyvcim_id);

-- Their documents stand on their accounts as the ledger books them: an invoice, a bank or a
-- cash payment each as one item of its gross on its day.
CREATE TEMP TABLE seed_partner_documents AS
SELECT row_number() OVER (ORDER BY min(f.dim2_kont_datum), f.kont_bizszam) AS n, f.kont_bizszam AS nr,
       20600 + f.dim9_knyvcim_id AS cus_id, min(f.kont_id) AS first_id, min(f.dim2_kont_datum) AS day,
       min(f.bizonylattipus) AS kind, sum(f.t_osszeg) AS debit, sum(f.k_osszeg) AS credit,
       min(f.kont_megjegyzes) AS memo
  FROM fkv_forgalom f
 WHERE f.dim9_knyvcim_id IN (1, 2) AND f.kont_status = 'K' AND f.dim1_kont_fkv_szam LIKE '31%'
   AND EXISTS (SELECT 1 FROM customer c WHERE c.cus_id = 20600 + f.dim9_knyvcim_id)
   AND NOT EXISTS (SELECT 1 FROM customer_account a WHERE a.document_number = f.kont_bizszam
                   AND a.customer_account_type_id = 1)
 GROUP BY f.kont_bizszam, f.dim9_knyvcim_id;
INSERT INTO customer_account (account_id, guid, customer_id, customer_account_type_id, document_type_id,
                              document_number, filing_number, document_date, payment_deadline_date,
                              cus_debit_amount, cus_credit_amount, cus_debit_amount_curr, cus_credit_amount_curr,
                              currency_iso_code, memo, record_create_site_code)
SELECT 37300 + d.n, '{CA-L' || d.first_id || '}', d.cus_id, 1,
       CASE d.kind WHEN 'S' THEN 1 WHEN 'B' THEN 3 WHEN 'P' THEN 4 ELSE 5 END, d.nr, d.nr, d.day,
       coalesce((SELECT min(h.t_szlafej_fizhatdat) FROM talca_szamla_fej h WHERE h.t_szlafej_bizszama = d.nr), d.day),
       CASE WHEN d.debit > d.credit THEN d.debit - d.credit ELSE 0 END,
       CASE WHEN d.credit > d.debit THEN d.credit - d.debit ELSE 0 END,
       CASE WHEN d.debit > d.credit THEN d.debit - d.credit ELSE 0 END,
       CASE WHEN d.credit > d.debit THEN d.credit - d.debit ELSE 0 END,
       'HUF', d.memo, '001'
  FROM seed_partner_documents d;
-- Their documents' lines name them as the ledger partners' customer.
UPDATE fkv_forgalom SET cus_id = (SELECT d.cus_id FROM seed_partner_documents d WHERE d.nr = fkv_forgalom.kont_bizszam)
 WHERE kont_bizszam IN (SELECT nr FROM seed_partner_documents) AND cus_id IS NOT NULL;
DROP TABLE seed_partner_documents;
