-- An advance is settled by what pays it; its deduction is a line of the invoice that makes
-- it and settles that invoice's own item. A settlement the books made between an advance's
-- partner line and another invoice's deduction of it (one no VAT date holds) is moved to the
-- deducting invoice's own line of the other side on the same account and partner, so that
-- the advance stands open for its payment and the invoice open for what it asks, in the
-- ledger as on the partner's account.
CREATE TEMP TABLE advance_deduction_links AS
SELECT k.kapcsolo_id AS link,
       CASE WHEN a.kont_id = k.kont_id_tartozik THEN 'T' ELSE 'K' END AS advance_side,
       d.kont_id AS deduction, d.t_szlafej_id AS own
  FROM fkv_kiegyenlites k
  JOIN fkv_forgalom a ON a.kont_id IN (k.kont_id_tartozik, k.kont_id_kovetel)
  JOIN fkv_forgalom d ON d.kont_id IN (k.kont_id_tartozik, k.kont_id_kovetel) AND d.kont_id <> a.kont_id
  JOIN talca_szamla_fej ah ON ah.t_szlafej_id = a.t_szlafej_id
  JOIN talca_szamla_fej dh ON dh.t_szlafej_id = d.t_szlafej_id
 WHERE k.kapcsolo_status = 'E' AND k.afa_datum IS NULL AND a.t_szlafej_id <> d.t_szlafej_id
   AND EXISTS (SELECT 1 FROM inv_item l
                WHERE 'S' || l.inv_id = dh.t_szlafej_kulsoid AND l.temptype_id = 20
                  AND 'S' || l.original_inv_id = ah.t_szlafej_kulsoid);
ALTER TABLE advance_deduction_links ADD COLUMN own_line INTEGER;
UPDATE advance_deduction_links SET own_line = (
    SELECT min(t.kont_id) FROM fkv_forgalom c JOIN fkv_forgalom t
        ON t.t_szlafej_id = c.t_szlafej_id AND t.kont_t_k = advance_deduction_links.advance_side
       AND t.fkv_id = c.fkv_id AND coalesce(t.dim9_knyvcim_id, 0) = coalesce(c.dim9_knyvcim_id, 0)
       AND t.kont_status = 'K' AND t.ki_javit IS NULL AND t.kit_javit IS NULL
     WHERE c.kont_id = advance_deduction_links.deduction);
UPDATE fkv_kiegyenlites SET kont_id_tartozik = (SELECT l.own_line FROM advance_deduction_links l
                                                  WHERE l.link = fkv_kiegyenlites.kapcsolo_id)
 WHERE kapcsolo_id IN (SELECT link FROM advance_deduction_links WHERE advance_side = 'T' AND own_line IS NOT NULL);
UPDATE fkv_kiegyenlites SET kont_id_kovetel = (SELECT l.own_line FROM advance_deduction_links l
                                                 WHERE l.link = fkv_kiegyenlites.kapcsolo_id)
 WHERE kapcsolo_id IN (SELECT link FROM advance_deduction_links WHERE advance_side = 'K' AND own_line IS NOT NULL);
DROP TABLE advance_deduction_links;

-- An advance whose deducting invoice a credit note gave it back from names that invoice no
-- more: it may be deducted anew.
UPDATE invoice SET end_inv_id = NULL
 WHERE end_inv_id IS NOT NULL
   AND EXISTS (SELECT 1 FROM invoice c JOIN inv_item l ON l.inv_id = c.inv_id
                WHERE c.inv_std_id = invoice.end_inv_id AND c.proforma IS NULL AND l.temptype_id = 20
                  AND l.original_inv_id = invoice.inv_id
                  AND coalesce(l.netto, 0) + coalesce(l.tax_value, 0) > 0);
