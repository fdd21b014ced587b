-- The demo's booked workshop invoice whose corrected copy waits in the temporary tray was
-- booked as 311 against 914 for its gross, with no VAT line, although its item is 20 000
-- net and 5 400 VAT at 27 %: the period check therefore called it wrongly booked besides
-- naming its waiting copy. Its booking now carries the invoice's own amounts, the net on
-- its revenue account and the VAT on 467 payable, coded, typed and named after its
-- partner as the month's other booked sales VAT lines are.
UPDATE fkv_forgalom SET kont_osszeg = 20000
WHERE kont_id = 33701 AND t_szlafej_id = '001.S0033' AND dim1_kont_fkv_szam = '914' AND kont_osszeg = 25400
  AND NOT EXISTS (SELECT 1 FROM fkv_forgalom v WHERE v.t_szlafej_id = '001.S0033' AND v.dim1_kont_fkv_szam = '467');
INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, kont_megjegyzes, kont_afaalap,
                          fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, dim4_kont_telephely, dim9_knyvcim_id,
                          dim10_k_afakod_id, dim12_k_jogc_id, dim32_afatip_id, dim33_inv_type_id, bizonylattipus,
                          t_szlafej_iktatszam, k_ugyi_id_kontirozo, t_szlafej_id, t_sztorzs_id)
SELECT 33702, 'K', s.kont_bizszam, 5400, 'K', s.kont_megjegyzes, 20000,
       (SELECT k.fkv_id FROM fokonyvi_karton k JOIN fokonyvi_karton o ON o.fkv_id = s.fkv_id
        WHERE k.fkv_szamlaszam = '467' AND k.fkv_ervenyessegiev = o.fkv_ervenyessegiev),
       '467', s.dim2_kont_datum, h.t_szlafej_telephely, h.knyvcim_id, s.dim10_k_afakod_id,
       (SELECT v.dim12_k_jogc_id FROM fkv_forgalom v
        WHERE v.kont_status = 'K' AND v.dim1_kont_fkv_szam = '467' AND v.dim10_k_afakod_id = s.dim10_k_afakod_id
          AND v.dim33_inv_type_id = 1 AND v.dim32_afatip_id IS NOT NULL
          AND substr(v.dim2_kont_datum, 1, 4) = substr(s.dim2_kont_datum, 1, 4)
        ORDER BY v.kont_id LIMIT 1),
       (SELECT v.dim32_afatip_id FROM fkv_forgalom v
        WHERE v.kont_status = 'K' AND v.dim1_kont_fkv_szam = '467' AND v.dim10_k_afakod_id = s.dim10_k_afakod_id
          AND v.dim33_inv_type_id = 1 AND v.dim32_afatip_id IS NOT NULL
          AND substr(v.dim2_kont_datum, 1, 4) = substr(s.dim2_kont_datum, 1, 4)
        ORDER BY v.kont_id LIMIT 1),
       1, s.bizonylattipus, h.t_szlafej_iktatszam, s.k_ugyi_id_kontirozo, s.t_szlafej_id, s.t_sztorzs_id
FROM fkv_forgalom s JOIN talca_szamla_fej h ON h.t_szlafej_id = s.t_szlafej_id
WHERE s.kont_id = 33701 AND s.kont_osszeg = 20000
  AND NOT EXISTS (SELECT 1 FROM fkv_forgalom v WHERE v.t_szlafej_id = '001.S0033' AND v.dim1_kont_fkv_szam = '467')
  AND NOT EXISTS (SELECT 1 FROM fkv_forgalom x WHERE x.kont_id = 33702);
