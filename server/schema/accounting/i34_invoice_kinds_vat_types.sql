-- Every invoice kind that carries VAT counts in the VAT list: an advance's VAT is payable
-- as an outgoing invoice's is, a received deposit invoice's or cost invoice's reclaimable
-- as a received invoice's. The pre-posting gives a VAT line the VAT type of the formula
-- row of its year, code and invoice kind; a kind without rows of its own gave none, and the
-- VAT stood on 467 or 466 outside the list. Each year's formula rows of the outgoing
-- invoice (kind 1) are taken by every other outgoing kind, those of the received invoice
-- (kind 3) by every other received kind. Kinds that book as kind 1 (parts, service and
-- vehicle invoices) take its rows already; opening invoices carry no VAT line.
-- A kind takes the rows of its own direction only: the VAT computation of a period marks an
-- item by its code and kind alone, so rows of both sides would give one side the other's.
CREATE TEMP TABLE seed_vat_kinds AS
SELECT DISTINCT k.kind, k.side FROM (
    SELECT inv_type_id kind, in_out side FROM inv_type
    -- The deposit invoice with VAT has no row of its own in the kinds' table.
    UNION SELECT 13, 2) k
WHERE k.side IN (1, 2) AND k.kind NOT IN (1, 2, 3, 7, 8, 9, 10, 21, 22, 85, 86, 87);
INSERT INTO k_tax_type_dimension (id, dim32_afatip_id, dim10_k_afakod_id, dim12_k_jogc_id, dim33_inv_type_id,
                                  vevo_szall, termek_ert, tipus)
SELECT (SELECT max(id) FROM k_tax_type_dimension) +
           row_number() OVER (ORDER BY d.dim32_afatip_id, d.id, s.kind),
       d.dim32_afatip_id, d.dim10_k_afakod_id, d.dim12_k_jogc_id, s.kind, d.vevo_szall, d.termek_ert, d.tipus
FROM k_tax_type_dimension d JOIN seed_vat_kinds s ON s.side = CASE d.dim33_inv_type_id WHEN 1 THEN 2 ELSE 1 END
WHERE d.dim33_inv_type_id IN (1, 3)
  AND NOT EXISTS (SELECT 1 FROM k_tax_type_dimension o WHERE o.dim32_afatip_id = d.dim32_afatip_id
                  AND o.dim33_inv_type_id = s.kind
                  AND coalesce(o.dim10_k_afakod_id, 0) = coalesce(d.dim10_k_afakod_id, 0));
DROP TABLE seed_vat_kinds;
