-- The VAT items the demo books for the month before the database was made (SZ-0412, SZ-0419,
-- BE-0077) stood alone, one-sided. Each gets the rest of its document: the net on its
-- revenue or cost account and the gross on the customer's or the supplier's, dated, numbered
-- and of the partner as its VAT line, so that its debits equal its credits. The new lines
-- carry no VAT code and no accounting partner, so the VAT lists and the partner accounts read
-- what they read before.
INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, kont_megjegyzes,
                          dim1_kont_fkv_szam, dim2_kont_datum, dim4_kont_telephely, dim33_inv_type_id, cus_id)
SELECT 96900 + c.n, c.tk, s.kont_bizszam,
       CASE WHEN c.gross THEN s.kont_afaalap + s.kont_osszeg ELSE s.kont_afaalap END, 'K', s.kont_megjegyzes,
       c.acc, s.dim2_kont_datum, s.dim4_kont_telephely, s.dim33_inv_type_id, s.cus_id
FROM (SELECT 1 n, 34901 src, 'K' tk, '913' acc, 0 gross
      UNION ALL SELECT 2, 34901, 'T', '311', 1
      UNION ALL SELECT 3, 34902, 'K', '914', 0
      UNION ALL SELECT 4, 34902, 'T', '311', 1
      UNION ALL SELECT 5, 34903, 'T', '52', 0
      UNION ALL SELECT 6, 34903, 'K', '454', 1) c
JOIN fkv_forgalom s ON s.kont_id = c.src AND s.kont_status = 'K' AND s.kont_afaalap > 0;
