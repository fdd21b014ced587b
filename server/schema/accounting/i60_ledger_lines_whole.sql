-- Every booked ledger line carries its account's id, the ledger partner of its customer on
-- the customer and supplier accounts, the customer of its ledger partner, and a line on a
-- VAT account its VAT type: the seed wrote lines with some of them only, so that the ledger
-- extract, the customer accounts' reconciliation and the VAT list each missed other lines.

-- The staging tray's lines carry the customer too, as the posting proposes it there.
ALTER TABLE tmp_fkv_forgalom ADD COLUMN cus_id INTEGER;

UPDATE fkv_forgalom SET fkv_id = coalesce(
    (SELECT min(a.fkv_id) FROM fokonyvi_karton a WHERE a.fkv_szamlaszam = fkv_forgalom.dim1_kont_fkv_szam
        AND a.fkv_torolt IS NULL AND a.fkv_ervenyessegiev = cast(substr(fkv_forgalom.dim2_kont_datum, 1, 4) AS INTEGER)),
    (SELECT a.fkv_id FROM fokonyvi_karton a WHERE a.fkv_szamlaszam = fkv_forgalom.dim1_kont_fkv_szam
        AND a.fkv_torolt IS NULL ORDER BY a.fkv_ervenyessegiev DESC LIMIT 1))
WHERE fkv_id IS NULL AND dim1_kont_fkv_szam IS NOT NULL;

-- The customers such lines name have their ledger partner, made as the tray makes one from
-- a customer (under the customer's own id where it is free).
INSERT INTO konyvelesi_cimek (knyvcim_id, knyvcim_nev, knyvcim_irszam, knyvcim_adoszam, country_iso_kod,
    szall_fkv_szam, vevo_fkv_szam)
SELECT c.cus_id, c.cus_name, c.cus_postcode, c.cus_cessnum, 'HU', '454', '311' FROM customer c
WHERE c.cus_id IN (SELECT cus_id FROM fkv_forgalom WHERE dim9_knyvcim_id IS NULL
        AND (dim1_kont_fkv_szam LIKE '31%' OR dim1_kont_fkv_szam LIKE '45%'))
    AND NOT EXISTS (SELECT 1 FROM konyvelesi_cimek k WHERE k.knyvcim_nev = c.cus_name)
    AND NOT EXISTS (SELECT 1 FROM konyvelesi_cimek k WHERE k.knyvcim_id = c.cus_id);

-- A line on a partner account without a ledger partner: that of the customer whose account
-- holds the document, else the partner its document's other lines name, else that of its
-- customer (by the customer's master id, its own id, then its name).
UPDATE fkv_forgalom SET dim9_knyvcim_id = coalesce(
    CASE WHEN EXISTS (SELECT 1 FROM customer_account a WHERE a.customer_id = fkv_forgalom.cus_id
        AND a.document_number = fkv_forgalom.kont_bizszam) THEN (SELECT k.knyvcim_id FROM customer c JOIN konyvelesi_cimek k
            ON k.cus_guid = c.cus_guid OR k.knyvcim_id = c.cus_id OR k.knyvcim_nev = c.cus_name
        WHERE c.cus_id = fkv_forgalom.cus_id
        ORDER BY CASE WHEN k.cus_guid = c.cus_guid THEN 0 WHEN k.knyvcim_id = c.cus_id AND k.knyvcim_nev = c.cus_name
            THEN 1 WHEN k.knyvcim_nev = c.cus_name THEN 2 ELSE 3 END, k.knyvcim_id LIMIT 1) END,
    (SELECT max(o.dim9_knyvcim_id) FROM fkv_forgalom o WHERE o.kont_bizszam = fkv_forgalom.kont_bizszam
        AND o.bizonylattipus IS fkv_forgalom.bizonylattipus AND o.dim9_knyvcim_id IS NOT NULL
        HAVING count(DISTINCT o.dim9_knyvcim_id) = 1),
    (SELECT k.knyvcim_id FROM customer c JOIN konyvelesi_cimek k
            ON k.cus_guid = c.cus_guid OR k.knyvcim_id = c.cus_id OR k.knyvcim_nev = c.cus_name
        WHERE c.cus_id = fkv_forgalom.cus_id
        ORDER BY CASE WHEN k.cus_guid = c.cus_guid THEN 0 WHEN k.knyvcim_id = c.cus_id AND k.knyvcim_nev = c.cus_name
            THEN 1 WHEN k.knyvcim_nev = c.cus_name THEN 2 ELSE 3 END, k.knyvcim_id LIMIT 1))
WHERE dim9_knyvcim_id IS NULL AND (dim1_kont_fkv_szam LIKE '31%' OR dim1_kont_fkv_szam LIKE '45%');

-- The customer of every line's ledger partner, as the posting gives it.
UPDATE fkv_forgalom SET cus_id = (SELECT c.cus_id FROM konyvelesi_cimek k JOIN customer c
        ON c.cus_guid = k.cus_guid OR c.cus_name = k.knyvcim_nev
    WHERE k.knyvcim_id = fkv_forgalom.dim9_knyvcim_id
    ORDER BY CASE WHEN c.cus_guid = k.cus_guid THEN 0 ELSE 1 END, CASE WHEN c.cus_id = k.knyvcim_id THEN 0 ELSE 1 END,
        CASE WHEN c.deleted IS NULL THEN 0 ELSE 1 END, c.cus_id LIMIT 1)
WHERE dim9_knyvcim_id IS NOT NULL;

-- The VAT type of a booked line on a VAT account: its year's type whose formula row names
-- its VAT code on the account's side, that of its invoice type first.
UPDATE fkv_forgalom SET dim32_afatip_id = (SELECT cast(substr(min(
        (CASE WHEN d.dim33_inv_type_id = fkv_forgalom.dim33_inv_type_id THEN 0
            WHEN d.dim33_inv_type_id IS NULL THEN 1 ELSE 2 END)
        || (CASE WHEN d.dim12_k_jogc_id IS NULL OR d.dim12_k_jogc_id = fkv_forgalom.dim12_k_jogc_id THEN 0 ELSE 1 END)
        || substr('000000000000000' || d.dim32_afatip_id, -15)), 3) AS INTEGER)
    FROM k_tax_type_dimension d JOIN k_tax_type t ON t.tax_type_id = d.dim32_afatip_id
    WHERE t.status = 'E' AND t.tipus = 'A' AND t.locality_version = 'HU'
        AND t.ev = cast(substr(fkv_forgalom.dim2_kont_datum, 1, 4) AS INTEGER)
        AND d.dim10_k_afakod_id = fkv_forgalom.dim10_k_afakod_id
        AND t.in_out_flag = (SELECT CASE max(a.fkv_afa) WHEN 'F' THEN 1 WHEN 'V' THEN 2 END FROM fokonyvi_karton a
            WHERE a.fkv_szamlaszam = fkv_forgalom.dim1_kont_fkv_szam AND a.fkv_torolt IS NULL))
WHERE kont_status = 'K' AND dim32_afatip_id IS NULL AND dim10_k_afakod_id IS NOT NULL
    AND dim1_kont_fkv_szam IN (SELECT fkv_szamlaszam FROM fokonyvi_karton WHERE fkv_afa IN ('F', 'V') AND fkv_torolt IS NULL);
