-- The demo's booked VAT lines that the books' balancing added name no accounting partner,
-- so the VAT list showed their rows without a partner or a tax number. A VAT line belongs
-- to its invoice's partner: each such line takes the partner its document's other booked
-- lines name, where they name exactly one. Only the VAT accounts' lines change, so the
-- customer and supplier accounts read what they read before.
UPDATE fkv_forgalom SET dim9_knyvcim_id =
    (SELECT min(o.dim9_knyvcim_id) FROM fkv_forgalom o
     WHERE o.t_szlafej_id = fkv_forgalom.t_szlafej_id AND o.kont_status = 'K' AND o.dim9_knyvcim_id IS NOT NULL)
WHERE kont_status = 'K' AND dim1_kont_fkv_szam IN ('466', '467') AND dim9_knyvcim_id IS NULL
  AND t_szlafej_id IS NOT NULL
  AND (SELECT count(DISTINCT o.dim9_knyvcim_id) FROM fkv_forgalom o
       WHERE o.t_szlafej_id = fkv_forgalom.t_szlafej_id AND o.kont_status = 'K') = 1;
