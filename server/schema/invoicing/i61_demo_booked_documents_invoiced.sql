-- The seed booked sales and purchase documents with VAT that the invoice register did not
-- hold, and two supplier invoices that stood on their suppliers' accounts without being
-- booked. Each booked document with VAT now has its invoice, made from what the ledger
-- booked (one line per VAT line: its base and its VAT, at its VAT code), its partner is a
-- customer, and the invoice stands on that customer's account (an incoming one on his
-- supplier side) where it did not; the payments and other items the seed booked on the
-- supplier accounts of such partners stand there too. Nothing of the ledger changes but
-- the two supplier invoices it now holds.

-- The two supplier invoices the accounts held alone, booked as the posting books an
-- incoming invoice at 27 %: cost, reclaimable VAT, the supplier's account.
INSERT INTO konyvelesi_cimek (knyvcim_id, knyvcim_nev, knyvcim_irszam, knyvcim_adoszam, country_iso_kod,
    szall_fkv_szam, vevo_fkv_szam, cus_guid)
SELECT c.cus_id, c.cus_name, c.cus_postcode, c.cus_cessnum, 'HU', '454', '311', c.cus_guid FROM customer c
WHERE c.cus_id IN (104, 105) AND NOT EXISTS (SELECT 1 FROM konyvelesi_cimek k WHERE k.knyvcim_id = c.cus_id
    OR k.knyvcim_nev = c.cus_name);
CREATE TEMP TABLE i61_unbooked AS
SELECT a.document_number n, a.filing_number filing, a.customer_id cus, a.document_date day, a.memo memo,
    a.sup_debit_amount gross, round(a.sup_debit_amount / 1.27, 2) net,
    round(a.sup_debit_amount - round(a.sup_debit_amount / 1.27, 2), 2) vat,
    (SELECT k.knyvcim_id FROM customer c JOIN konyvelesi_cimek k ON k.cus_guid = c.cus_guid OR k.knyvcim_nev = c.cus_name
        WHERE c.cus_id = a.customer_id ORDER BY k.knyvcim_id LIMIT 1) partner
FROM customer_account a
WHERE a.guid IN ('{CA-31680}', '{CA-31681}') AND a.customer_account_type_id = 2 AND a.document_type_id = 1
    AND NOT EXISTS (SELECT 1 FROM fkv_forgalom f WHERE f.kont_bizszam = a.document_number);
INSERT INTO talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, t_szlafej_kulsoid, beki_tipus, t_biz_all_azonosito,
    knyvcim_id, t_szlafej_kialldat, t_szlafej_teljdat, t_szlafej_keltdat, t_szlafej_fizhatdat, t_szlafej_afadat,
    t_szlafej_bizszama, k_ugyi_id, t_szlafej_iktatszam, inv_type_id)
SELECT '001.S' || a.account_id, '001', 'S' || a.account_id, 'B', 'K', u.partner, u.day, u.day, u.day, u.day, u.day, u.n,
    1, u.filing, 3
FROM i61_unbooked u JOIN customer_account a ON a.document_number = u.n AND a.customer_id = u.cus
    AND a.customer_account_type_id = 2;
INSERT INTO talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, t_sztorzs_telephely, t_sztorzs_megnevezes,
    t_sztorzs_jogcim_szoveg, fkv_osszeg, netto, k_afakod_id, iso_code, rate, curr_value, foly_type)
SELECT h.t_szlafej_id || '.1', h.t_szlafej_id, '001', u.memo, u.memo, u.gross, u.net, 1, 'HUF', 1, u.gross, 'SK'
FROM i61_unbooked u JOIN talca_szamla_fej h ON h.t_szlafej_bizszama = u.n AND h.t_szlafej_iktatszam = u.filing;
CREATE TEMP TABLE i61_unbooked_lines AS
SELECT n, filing, cus, day, memo, partner, '52' acc, 'T' tk, net amount, NULL base, 1 code, 1 ord FROM i61_unbooked
UNION ALL SELECT n, filing, cus, day, memo, partner, '466', 'T', vat, net, 1, 2 FROM i61_unbooked
UNION ALL SELECT n, filing, cus, day, memo, partner, '454', 'K', gross, NULL, NULL, 3 FROM i61_unbooked;
INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, kont_megjegyzes, kont_afaalap,
    kont_teljdat, kont_kialldat, kont_fizhatdat, kont_afadat, kont_kontirdat, fkv_id, dim1_kont_fkv_szam,
    dim2_kont_datum, dim4_kont_telephely, dim9_knyvcim_id, dim10_k_afakod_id, dim32_afatip_id, dim33_inv_type_id,
    bizonylattipus, t_szlafej_iktatszam, beki_tipus, cus_id, t_szlafej_id, t_sztorzs_id)
SELECT (SELECT max(kont_id) FROM fkv_forgalom) + row_number() OVER (ORDER BY l.n, l.ord), l.tk, l.n, l.amount, 'K',
    l.memo, l.base, l.day, l.day, l.day, l.day, l.day,
    coalesce((SELECT min(a.fkv_id) FROM fokonyvi_karton a WHERE a.fkv_szamlaszam = l.acc AND a.fkv_torolt IS NULL
        AND a.fkv_ervenyessegiev = cast(substr(l.day, 1, 4) AS INTEGER)),
        (SELECT a.fkv_id FROM fokonyvi_karton a WHERE a.fkv_szamlaszam = l.acc AND a.fkv_torolt IS NULL
        ORDER BY a.fkv_ervenyessegiev DESC LIMIT 1)),
    l.acc, l.day, '001', l.partner, l.code,
    CASE WHEN l.base IS NOT NULL THEN (SELECT min(d.dim32_afatip_id) FROM k_tax_type_dimension d JOIN k_tax_type t
        ON t.tax_type_id = d.dim32_afatip_id WHERE t.status = 'E' AND t.tipus = 'A' AND t.in_out_flag = 2
        AND t.ev = cast(substr(l.day, 1, 4) AS INTEGER) AND d.dim10_k_afakod_id = 1 AND d.dim33_inv_type_id = 3) END,
    CASE WHEN l.base IS NOT NULL THEN 3 END, 'S', l.filing, 'B', l.cus, h.t_szlafej_id, h.t_szlafej_id || '.1'
FROM i61_unbooked_lines l JOIN talca_szamla_fej h ON h.t_szlafej_bizszama = l.n AND h.t_szlafej_iktatszam = l.filing WHERE l.amount IS NOT NULL
    AND EXISTS (SELECT 1 FROM fokonyvi_karton a WHERE a.fkv_szamlaszam = l.acc AND a.fkv_torolt IS NULL);
DROP TABLE i61_unbooked_lines;
DROP TABLE i61_unbooked;

-- The booked documents with VAT that no invoice names (by its number, or an incoming one by
-- the supplier's number), with their partner, direction and gross as the ledger has them.
CREATE TEMP TABLE i61_docs AS
SELECT f.kont_bizszam n, min(f.dim2_kont_datum) day, coalesce(max(f.t_szlafej_iktatszam), (SELECT
        max(h.t_szlafej_iktatszam) FROM talca_szamla_fej h WHERE h.t_szlafej_id = max(f.t_szlafej_id))) filing,
    max(CASE WHEN f.dim1_kont_fkv_szam LIKE '31%' OR f.dim1_kont_fkv_szam LIKE '45%' THEN f.dim9_knyvcim_id END) partner,
    max(CASE WHEN f.dim1_kont_fkv_szam LIKE '45%' THEN 1 ELSE 0 END) incoming,
    round(sum(CASE WHEN f.dim1_kont_fkv_szam LIKE '31%' THEN f.t_osszeg - f.k_osszeg
        WHEN f.dim1_kont_fkv_szam LIKE '45%' THEN f.k_osszeg - f.t_osszeg ELSE 0 END), 2) gross,
    max(f.dim4_kont_telephely) site
FROM fkv_forgalom f
WHERE f.kont_status = 'K' AND f.bizonylattipus = 'S' AND f.kont_bizszam IS NOT NULL
GROUP BY f.kont_bizszam
HAVING sum(CASE WHEN f.dim1_kont_fkv_szam IN ('466', '467') AND f.dim10_k_afakod_id IS NOT NULL THEN 1 ELSE 0 END) > 0
    AND NOT EXISTS (SELECT 1 FROM invoice i WHERE i.filing_prefix = f.kont_bizszam OR i.sup_inv_number = f.kont_bizszam);

-- A partner that is no customer becomes one, under the partner's own id where it is free.
INSERT INTO customer (cus_id, cus_name, cus_postcode, cus_cessnum, cus_guid)
SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM customer c WHERE c.cus_id = k.knyvcim_id) THEN k.knyvcim_id
    ELSE (SELECT max(cus_id) FROM customer) + row_number() OVER (ORDER BY k.knyvcim_id) END,
    k.knyvcim_nev, k.knyvcim_irszam, k.knyvcim_adoszam, k.cus_guid
FROM konyvelesi_cimek k
WHERE k.knyvcim_id IN (SELECT partner FROM i61_docs)
    AND NOT EXISTS (SELECT 1 FROM customer c WHERE c.cus_guid = k.cus_guid OR c.cus_name = k.knyvcim_nev);
UPDATE fkv_forgalom SET cus_id = (SELECT c.cus_id FROM konyvelesi_cimek k JOIN customer c
        ON c.cus_guid = k.cus_guid OR c.cus_name = k.knyvcim_nev
    WHERE k.knyvcim_id = fkv_forgalom.dim9_knyvcim_id
    ORDER BY CASE WHEN c.cus_guid = k.cus_guid THEN 0 ELSE 1 END, CASE WHEN c.cus_id = k.knyvcim_id THEN 0 ELSE 1 END,
        c.cus_id LIMIT 1)
WHERE cus_id IS NULL AND dim9_knyvcim_id IN (SELECT partner FROM i61_docs);

CREATE TEMP TABLE i61_invoices AS
SELECT (SELECT max(inv_id) FROM invoice) + row_number() OVER (ORDER BY d.n) id, d.*,
    (SELECT c.cus_id FROM konyvelesi_cimek k JOIN customer c ON c.cus_guid = k.cus_guid OR c.cus_name = k.knyvcim_nev
        WHERE k.knyvcim_id = d.partner ORDER BY CASE WHEN c.cus_guid = k.cus_guid THEN 0 ELSE 1 END,
            CASE WHEN c.cus_id = k.knyvcim_id THEN 0 ELSE 1 END, c.cus_id LIMIT 1) cus,
    CASE WHEN d.incoming = 1 THEN coalesce(d.filing, d.n) ELSE d.n END number,
    CASE WHEN instr(d.n, '-') > 1 THEN substr(d.n, 1, instr(d.n, '-') - 1) ELSE d.n END prefix
FROM i61_docs d;
INSERT INTO invoice (inv_id, inv_type_id, in_out, prefix, cus_id, filing_prefix, sup_inv_number,
    create_date, perform_date, vat_date, deadline_date, inv_year, inv_serial, site_id, record_create_date, currency_id,
    rate, paytype_id, to_pay, gross_value, inv_value, tax_value, inv_guid)
SELECT v.id, CASE v.incoming WHEN 1 THEN 3 ELSE 1 END, CASE v.incoming WHEN 1 THEN 1 ELSE 2 END, v.prefix,
    v.cus, v.number, CASE v.incoming WHEN 1 THEN v.n END, v.day, v.day, v.day, v.day,
    cast(substr(v.day, 1, 4) AS INTEGER), NULL,
    coalesce((SELECT min(p.site_id) FROM prefix p WHERE p.prefix_value = v.prefix),
        (SELECT s.site_id FROM site s WHERE s.code = v.site), 1), v.day, 1, 1, 2, v.gross, v.gross,
    round(v.gross - (SELECT coalesce(sum(CASE WHEN f.dim1_kont_fkv_szam = '467' THEN f.k_osszeg - f.t_osszeg
        ELSE f.t_osszeg - f.k_osszeg END), 0) FROM fkv_forgalom f WHERE f.kont_bizszam = v.n AND f.kont_status = 'K'
        AND f.bizonylattipus = 'S' AND f.dim1_kont_fkv_szam IN ('466', '467')), 2),
    (SELECT round(coalesce(sum(CASE WHEN f.dim1_kont_fkv_szam = '467' THEN f.k_osszeg - f.t_osszeg
        ELSE f.t_osszeg - f.k_osszeg END), 0), 2) FROM fkv_forgalom f WHERE f.kont_bizszam = v.n AND f.kont_status = 'K'
        AND f.bizonylattipus = 'S' AND f.dim1_kont_fkv_szam IN ('466', '467')),
    'seed-ledger-' || v.id
FROM i61_invoices v;

UPDATE invoice SET curr_netto = inv_value, curr_vat = tax_value WHERE inv_id IN (SELECT id FROM i61_invoices);

-- One line per VAT line: its base and VAT at its VAT code.
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, netto, tax_value, curr_netto,
    curr_vat, tax_id, tax_rate, site_id)
SELECT (SELECT max(invitem_id) FROM inv_item) + row_number() OVER (ORDER BY v.id, f.kont_id), v.id, 7,
    row_number() OVER (PARTITION BY v.id ORDER BY f.kont_id), coalesce(f.kont_megjegyzes, 'Tétel'), 1,
    f.kont_afaalap * CASE WHEN (f.dim1_kont_fkv_szam = '467') = (f.kont_t_k = 'K') THEN 1 ELSE -1 END
        * CASE WHEN f.kont_afaalap < 0 THEN -1 ELSE 1 END,
    CASE WHEN f.dim1_kont_fkv_szam = '467' THEN f.k_osszeg - f.t_osszeg ELSE f.t_osszeg - f.k_osszeg END,
    f.kont_afaalap * CASE WHEN (f.dim1_kont_fkv_szam = '467') = (f.kont_t_k = 'K') THEN 1 ELSE -1 END
        * CASE WHEN f.kont_afaalap < 0 THEN -1 ELSE 1 END,
    CASE WHEN f.dim1_kont_fkv_szam = '467' THEN f.k_osszeg - f.t_osszeg ELSE f.t_osszeg - f.k_osszeg END,
    (SELECT t.tax_id FROM k_afakodok a JOIN taxcode t ON t.code = a.kod WHERE a.k_afakod_id = f.dim10_k_afakod_id
        ORDER BY t.tax_id LIMIT 1),
    (SELECT a.k_afakod_erteke FROM k_afakodok a WHERE a.k_afakod_id = f.dim10_k_afakod_id), 1
FROM i61_invoices v JOIN fkv_forgalom f ON f.kont_bizszam = v.n AND f.kont_status = 'K' AND f.bizonylattipus = 'S'
    AND f.dim1_kont_fkv_szam IN ('466', '467') AND f.dim10_k_afakod_id IS NOT NULL;

UPDATE inv_item SET price = netto, curr_price = curr_netto, q_multiplayer = 1
WHERE inv_id IN (SELECT id FROM i61_invoices);

-- The invoice on its customer's account, where no item of its number stands there.
INSERT INTO customer_account (account_id, guid, customer_id, customer_account_type_id, document_type_id, inv_id,
    inv_type_id, document_number, filing_number, document_date, payment_deadline_date, cus_debit_amount,
    cus_credit_amount, sup_debit_amount, sup_credit_amount, cus_debit_amount_curr, cus_credit_amount_curr,
    sup_debit_amount_curr, sup_credit_amount_curr, currency_iso_code, record_create_site_code, record_create_date)
SELECT (SELECT max(account_id) FROM customer_account) + row_number() OVER (ORDER BY v.id), '{LI-' || v.id || '}', v.cus,
    CASE v.incoming WHEN 1 THEN 2 ELSE 1 END, 1, v.id, CASE v.incoming WHEN 1 THEN 3 ELSE 1 END, v.n, v.number, v.day,
    v.day,
    CASE WHEN v.incoming = 0 AND v.gross > 0 THEN v.gross ELSE 0 END, CASE WHEN v.incoming = 0 AND v.gross < 0 THEN -v.gross ELSE 0 END,
    CASE WHEN v.incoming = 1 AND v.gross > 0 THEN v.gross ELSE 0 END, CASE WHEN v.incoming = 1 AND v.gross < 0 THEN -v.gross ELSE 0 END,
    CASE WHEN v.incoming = 0 AND v.gross > 0 THEN v.gross ELSE 0 END, CASE WHEN v.incoming = 0 AND v.gross < 0 THEN -v.gross ELSE 0 END,
    CASE WHEN v.incoming = 1 AND v.gross > 0 THEN v.gross ELSE 0 END, CASE WHEN v.incoming = 1 AND v.gross < 0 THEN -v.gross ELSE 0 END,
    'HUF', coalesce(v.site, '001'), v.day
FROM i61_invoices v
WHERE v.cus IS NOT NULL AND NOT EXISTS (SELECT 1 FROM customer_account a WHERE a.customer_id = v.cus
    AND a.document_number = v.n);
UPDATE customer_account SET inv_id = (SELECT v.id FROM i61_invoices v WHERE v.n = customer_account.document_number
        AND v.cus = customer_account.customer_id)
WHERE inv_id IS NULL AND document_type_id = 1
    AND EXISTS (SELECT 1 FROM i61_invoices v WHERE v.n = customer_account.document_number AND v.cus = customer_account.customer_id);

-- The other items the seed booked on the supplier accounts of these and the other supplier
-- partners (payments, miscellaneous items) on their supplier side.
INSERT INTO customer_account (account_id, guid, customer_id, customer_account_type_id, document_type_id,
    document_number, filing_number, document_date, cus_debit_amount, cus_credit_amount, sup_debit_amount,
    sup_credit_amount, cus_debit_amount_curr, cus_credit_amount_curr, sup_debit_amount_curr, sup_credit_amount_curr,
    currency_iso_code, memo, record_create_site_code, record_create_date)
SELECT (SELECT max(account_id) FROM customer_account) + row_number() OVER (ORDER BY p.n, p.cus),
    '{LS-' || row_number() OVER (ORDER BY p.n, p.cus) || '-' || p.cus || '}', p.cus, 2,
    CASE p.kind WHEN 'B' THEN 3 WHEN 'P' THEN 4 WHEN 'E' THEN 5 ELSE 1 END, p.n, p.n, p.day, 0, 0,
    CASE WHEN p.owed > 0 THEN p.owed ELSE 0 END, CASE WHEN p.owed < 0 THEN -p.owed ELSE 0 END, 0, 0,
    CASE WHEN p.owed > 0 THEN p.owed ELSE 0 END, CASE WHEN p.owed < 0 THEN -p.owed ELSE 0 END, 'HUF', p.memo,
    coalesce(p.site, '001'), p.day
FROM (SELECT f.kont_bizszam n, f.cus_id cus, max(f.bizonylattipus) kind, min(f.dim2_kont_datum) day,
        max(f.kont_megjegyzes) memo, max(f.dim4_kont_telephely) site, round(sum(f.k_osszeg - f.t_osszeg), 2) owed
    FROM fkv_forgalom f
    WHERE f.kont_status = 'K' AND f.dim1_kont_fkv_szam LIKE '45%' AND f.cus_id IS NOT NULL AND f.kont_bizszam IS NOT NULL
    GROUP BY f.kont_bizszam, f.cus_id) p
WHERE abs(p.owed) >= 0.005 AND NOT EXISTS (SELECT 1 FROM customer_account a WHERE a.customer_id = p.cus
    AND a.document_number = p.n);
DROP TABLE i61_invoices;
DROP TABLE i61_docs;
