-- The opening balance account of the years from the demo year on that have the bank account.
INSERT INTO fokonyvi_karton (fkv_id, fkv_szamlaszam, fkv_megnevezes, fkv_ervenyessegiev, fkv_gyujtoszam,
                             fkv_gyujtorekont, fkv_dimenzio_status, fkv_folyoszamlas, fkv_folyoszamla_dim_no,
                             fkv_afa, variable_symbol)
SELECT 33770 + (fkv_ervenyessegiev - 2020), '491', 'Nyitómérleg számla', fkv_ervenyessegiev, 'N', 'N', 'KKNNNNNN', 'N',
       NULL, NULL, NULL
FROM fokonyvi_karton WHERE fkv_szamlaszam = '384' AND fkv_ervenyessegiev BETWEEN 2026 AND 2039;

-- Opening postings of the demo year: each opening balance stands as a pair of rows that
-- name each other as counter postings; all wait for booking.
INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, kont_megjegyzes, fkv_id,
                          dim1_kont_fkv_szam, dim2_kont_datum, bizonylattipus, ellen_kont_id, k_ugyi_id_kontirozo,
                          kont_kontirdat) VALUES
    (33760, 'T', 'NY-2026/001', 5000000, 'N', 'Nyitó egyenleg - bankszámla',
     (SELECT max(fkv_id) FROM fokonyvi_karton WHERE fkv_szamlaszam = '384'), '384', '2026-01-01 00:00:00', 'N', 33761,
     12, '2026-01-02 09:00:00'),
    (33761, 'K', 'NY-2026/001', 5000000, 'N', 'Nyitó egyenleg - bankszámla',
     (SELECT max(fkv_id) FROM fokonyvi_karton WHERE fkv_szamlaszam = '491'), '491', '2026-01-01 00:00:00', 'N', 33760,
     12, '2026-01-02 09:00:00'),
    (33762, 'T', 'NY-2026/002', 1270000, 'N', 'Nyitó egyenleg - belföldi vevők',
     (SELECT max(fkv_id) FROM fokonyvi_karton WHERE fkv_szamlaszam = '311'), '311', '2026-01-01 00:00:00', 'N', 33763,
     12, '2026-01-02 09:05:00'),
    (33763, 'K', 'NY-2026/002', 1270000, 'N', 'Nyitó egyenleg - belföldi vevők',
     (SELECT max(fkv_id) FROM fokonyvi_karton WHERE fkv_szamlaszam = '491'), '491', '2026-01-01 00:00:00', 'N', 33762,
     12, '2026-01-02 09:05:00'),
    (33764, 'T', 'NY-2026/003', 250000, 'N', 'Nyitó egyenleg - pénztár',
     (SELECT max(fkv_id) FROM fokonyvi_karton WHERE fkv_szamlaszam = '381'), '381', '2026-01-01 00:00:00', 'N', 33765,
     12, '2026-01-02 09:10:00'),
    (33765, 'K', 'NY-2026/003', 250000, 'N', 'Nyitó egyenleg - pénztár',
     (SELECT max(fkv_id) FROM fokonyvi_karton WHERE fkv_szamlaszam = '491'), '491', '2026-01-01 00:00:00', 'N', 33764,
     12, '2026-01-02 09:10:00');
