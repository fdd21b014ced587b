-- A ledger line is now written whole when it is made: its account's id, the customer of its
-- ledger partner (by key) and, on a VAT account, its VAT type. The ledger's lines written
-- before, booked or waiting, take the ones they lack here, as the booking gave them until
-- now; a staging tray's line takes them as it is taken over into the ledger.

UPDATE fkv_forgalom SET fkv_id = coalesce(
    (SELECT min(a.fkv_id) FROM fokonyvi_karton a WHERE a.fkv_szamlaszam = fkv_forgalom.dim1_kont_fkv_szam
        AND a.fkv_torolt IS NULL AND a.fkv_ervenyessegiev = cast(substr(fkv_forgalom.dim2_kont_datum, 1, 4) AS INTEGER)),
    (SELECT a.fkv_id FROM fokonyvi_karton a WHERE a.fkv_szamlaszam = fkv_forgalom.dim1_kont_fkv_szam
        AND a.fkv_torolt IS NULL ORDER BY a.fkv_ervenyessegiev DESC LIMIT 1))
WHERE fkv_id IS NULL AND dim1_kont_fkv_szam IS NOT NULL;

-- The customer of the master partner's guid, else the one the partner was made from (its
-- id and name): never a namesake.
UPDATE fkv_forgalom SET cus_id = (SELECT c.cus_id FROM konyvelesi_cimek k JOIN customer c ON c.cus_guid = k.cus_guid
        OR (k.cus_guid IS NULL AND c.cus_id = k.knyvcim_id AND c.cus_name = k.knyvcim_nev)
    WHERE k.knyvcim_id = fkv_forgalom.dim9_knyvcim_id ORDER BY CASE WHEN c.cus_guid = k.cus_guid THEN 0 ELSE 1 END LIMIT 1)
WHERE cus_id IS NULL AND dim9_knyvcim_id IS NOT NULL;

-- The VAT type of a line on a VAT account with a VAT code: its year's type whose formula row
-- names its VAT code on the account's side, that of its invoice type first, then of its title.
UPDATE fkv_forgalom SET dim32_afatip_id = (SELECT cast(substr(min(
        (CASE WHEN d.dim33_inv_type_id = fkv_forgalom.dim33_inv_type_id THEN 0
            WHEN d.dim33_inv_type_id IS NULL THEN 1 ELSE 2 END)
        || (CASE WHEN d.dim12_k_jogc_id IS NULL OR d.dim12_k_jogc_id = fkv_forgalom.dim12_k_jogc_id THEN 0 ELSE 1 END)
        || substr('000000000000000' || d.dim32_afatip_id, -15)), 3) AS INTEGER)
    FROM k_tax_type_dimension d JOIN k_tax_type t ON t.tax_type_id = d.dim32_afatip_id
    WHERE t.status = 'E' AND t.tipus = 'A'
        AND t.locality_version = coalesce((SELECT nullif(str_value, '') FROM system_params WHERE code = 'locality_version'), 'HU')
        AND t.ev = cast(substr(fkv_forgalom.dim2_kont_datum, 1, 4) AS INTEGER)
        AND d.dim10_k_afakod_id = fkv_forgalom.dim10_k_afakod_id
        AND t.in_out_flag = (SELECT CASE max(a.fkv_afa) WHEN 'F' THEN 1 WHEN 'V' THEN 2 END FROM fokonyvi_karton a
            WHERE a.fkv_szamlaszam = fkv_forgalom.dim1_kont_fkv_szam AND a.fkv_torolt IS NULL))
WHERE dim32_afatip_id IS NULL AND dim10_k_afakod_id IS NOT NULL
    AND dim1_kont_fkv_szam IN (SELECT fkv_szamlaszam FROM fokonyvi_karton WHERE fkv_afa IN ('F', 'V') AND fkv_torolt IS NULL);
