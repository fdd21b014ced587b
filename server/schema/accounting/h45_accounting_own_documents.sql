-- The own miscellaneous documents the accountant writes: when an item was recorded and
-- last changed, a prefix of another clerk, and a demo document of the current month (its
-- number without prefix) with two items posted on both sides, and one of the other
-- clerk's prefix that opens locked.
ALTER TABLE k_vegyes_torzs ADD COLUMN rogzitesiido DATE;
ALTER TABLE k_vegyes_torzs ADD COLUMN lastmodedat DATE;

INSERT INTO prefix (prefix_id, prefix_value, description, k_ugyi_id, acc_status) VALUES
    (33901, 'RG', 'Vegyes könyvelés - Rendszergazda', 1, 'E');

INSERT INTO k_vegyes_fej (k_vegyes_fejid, sorszam, prefix_value, p_sorszam, iktatszam, megjegyzes1, megjegyzes2,
                          konyvdat, k_ugyi_id) VALUES
    (33901, 'V' || strftime('%m', 'now') || '/001/' || strftime('%Y', 'now'), NULL, NULL,
     'V' || strftime('%m', 'now') || '/001/' || strftime('%Y', 'now'), 'Bérleti díj átvezetése', 'Győri telephely',
     date('now', 'start of month') || ' 00:00:00', 12),
    (33902, 'RG' || strftime('%y', 'now') || '00001', 'RG', 1, 'RG' || strftime('%y', 'now') || '00001',
     'Évközi átsorolás', NULL, date('now', 'start of month') || ' 00:00:00', 1);
INSERT INTO k_vegyes_torzs (k_vegyes_torzsid, k_vegyes_fejid, telephely, k_ugyi_id, osszeg, megjegyzes, rogzitesiido,
                            lastmodedat) VALUES
    (33901, 33901, '002', 12, 250000, 'Bérleti díj január', date('now', 'start of month') || ' 10:00:00',
     date('now', 'start of month') || ' 10:00:00'),
    (33902, 33901, '002', 12, 48000, 'Közüzemi díj továbbszámlázás', date('now', 'start of month') || ' 10:05:00',
     date('now', 'start of month') || ' 10:05:00'),
    (33903, 33902, '001', 1, 120000, 'Átsorolás', date('now', 'start of month') || ' 11:00:00',
     date('now', 'start of month') || ' 11:00:00');
INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, kont_megjegyzes, kont_kontirdat,
                          fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, dim4_kont_telephely, dim31_ktg_telephely,
                          bizonylattipus, k_ugyi_id_kontirozo, k_vegyes_fejid, k_vegyes_torzsid)
    SELECT 33900 + n, tk, h.sorszam, amt, 'N', t.megjegyzes, t.rogzitesiido,
           (SELECT max(fkv_id) FROM fokonyvi_karton WHERE fkv_szamlaszam = acc), acc, h.konyvdat, t.telephely,
           t.telephely, 'V', t.k_ugyi_id, h.k_vegyes_fejid, t.k_vegyes_torzsid
    FROM (SELECT 1 n, 33901 item, 'T' tk, '52' acc, 250000 amt UNION ALL
          SELECT 2, 33901, 'K', '454', 250000 UNION ALL
          SELECT 3, 33902, 'T', '53', 48000 UNION ALL
          SELECT 4, 33902, 'K', '454', 48000 UNION ALL
          SELECT 5, 33903, 'T', '51', 120000 UNION ALL
          SELECT 6, 33903, 'K', '52', 120000) r
    JOIN k_vegyes_torzs t ON t.k_vegyes_torzsid = r.item
    JOIN k_vegyes_fej h ON h.k_vegyes_fejid = t.k_vegyes_fejid;

