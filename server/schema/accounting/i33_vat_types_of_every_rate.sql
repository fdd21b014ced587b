-- Every VAT rate in force counts in the VAT list on both sides. The 18 % rate is a rate of
-- the law still (some foods and services): its sales are payable VAT as those at 27 % and 5 %
-- are, and a purchase at 5 % or 18 % is reclaimable as one at 27 % is. Without formula rows
-- the VAT of such a line stood on 467 or 466 outside the list and the return.
UPDATE k_tax_type SET status = 'E', megnevezes = 'Belföldi értékesítés 18% fizetendő áfa'
WHERE code = 'A09' AND tax_type_id >= 34000;
UPDATE params_name SET description = 'Belföldi értékesítés 18% fizetendő áfa'
WHERE table_id = 'K_TAX_TYPE' AND record_id IN (SELECT tax_type_id FROM k_tax_type WHERE code = 'A09'
                                                AND tax_type_id >= 34000);
-- The payable total takes the 18 % type with the others.
UPDATE k_tax_type_dimension SET max_sor = 'A09'
WHERE max_sor = 'A03' AND dim32_afatip_id IN (SELECT tax_type_id FROM k_tax_type WHERE code = 'Z01');
INSERT INTO k_tax_type_dimension (id, dim32_afatip_id, dim10_k_afakod_id, dim33_inv_type_id, vevo_szall, tipus)
SELECT (SELECT max(id) FROM k_tax_type_dimension) + row_number() OVER (ORDER BY r.side, t.tax_type_id, r.tax_id),
       t.tax_type_id, r.tax_id, r.kind, r.side, t.tipus
FROM k_tax_type t
JOIN (SELECT 'A09' code, 2 tax_id, 1 kind, 'V' side UNION ALL SELECT 'B01', 2, 3, 'S'
      UNION ALL SELECT 'B01', 3, 3, 'S') r ON r.code = t.code
WHERE t.tax_type_id >= 34000
  AND NOT EXISTS (SELECT 1 FROM k_tax_type_dimension o WHERE o.dim32_afatip_id = t.tax_type_id
                  AND o.dim10_k_afakod_id = r.tax_id AND o.dim33_inv_type_id = r.kind);
