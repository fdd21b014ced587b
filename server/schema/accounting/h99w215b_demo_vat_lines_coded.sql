-- The VAT lines of the demo's booked documents (on 467 payable and 466 reclaimable, with
-- the net as their base) that were seeded without their VAT code (among them the lines
-- the demo's balancing gave its one-sided invoices) are VAT the books owe or reclaim: each
-- carries the VAT code of the rate it was reckoned at, the kind of its invoice (a sales or
-- a supplier invoice) when it has none, and the VAT type and title the pre-posting gives
-- such a line of its year, so that the VAT list counts what the ledger's VAT accounts hold.
CREATE TEMP TABLE seed_vat_uncoded AS
SELECT f.kont_id, CASE f.dim1_kont_fkv_szam WHEN '467' THEN 1 ELSE 2 END AS side,
       (SELECT min(k.k_afakod_id) FROM k_afakodok k
        WHERE k.k_afakod_erteke = round(f.kont_osszeg * 100 / f.kont_afaalap) AND k.k_afakod_erteke > 0
          AND k.vat_exemption IS NULL AND k.reverse_vat IS NULL) AS code,
       coalesce(f.dim33_inv_type_id, CASE f.dim1_kont_fkv_szam WHEN '467' THEN 1 ELSE 3 END) AS inv_type,
       CAST(substr(f.dim2_kont_datum, 1, 4) AS INTEGER) AS year
FROM fkv_forgalom f
WHERE f.kont_status = 'K' AND f.dim1_kont_fkv_szam IN ('466', '467') AND f.kont_afaalap > 0
  AND f.dim10_k_afakod_id IS NULL;
DELETE FROM seed_vat_uncoded WHERE code IS NULL;
CREATE TEMP TABLE seed_vat_formula AS
SELECT u.kont_id, u.code, u.inv_type,
       (SELECT d.dim32_afatip_id FROM k_tax_type_dimension d JOIN k_tax_type t ON t.tax_type_id = d.dim32_afatip_id
        WHERE t.ev = u.year AND t.status = 'E' AND t.tipus = 'A' AND t.in_out_flag = u.side
          AND d.dim10_k_afakod_id = u.code AND (d.dim33_inv_type_id IS NULL OR d.dim33_inv_type_id = u.inv_type)
        ORDER BY CASE WHEN d.dim33_inv_type_id IS NULL THEN 1 ELSE 0 END, d.dim32_afatip_id LIMIT 1) AS type_id
FROM seed_vat_uncoded u;
UPDATE fkv_forgalom SET
    dim10_k_afakod_id = (SELECT s.code FROM seed_vat_formula s WHERE s.kont_id = fkv_forgalom.kont_id),
    dim33_inv_type_id = (SELECT s.inv_type FROM seed_vat_formula s WHERE s.kont_id = fkv_forgalom.kont_id),
    dim32_afatip_id = coalesce(dim32_afatip_id,
                               (SELECT s.type_id FROM seed_vat_formula s WHERE s.kont_id = fkv_forgalom.kont_id)),
    dim12_k_jogc_id = coalesce(dim12_k_jogc_id,
                               (SELECT min(d.dim12_k_jogc_id) FROM seed_vat_formula s JOIN k_tax_type_dimension d
                                ON d.dim32_afatip_id = s.type_id AND d.dim10_k_afakod_id = s.code
                                AND (d.dim33_inv_type_id IS NULL OR d.dim33_inv_type_id = s.inv_type)
                                WHERE s.kont_id = fkv_forgalom.kont_id))
WHERE kont_id IN (SELECT kont_id FROM seed_vat_formula);
DROP TABLE seed_vat_formula;
DROP TABLE seed_vat_uncoded;
