-- What waits for booking on the tray: besides the documents still on the staging tray, the
-- documents the pre-posting batch has taken over whose lines are proposed and not yet
-- booked. Such a document stays on the tray's queries, one row per proposed line (its
-- account and amount), until it is booked; one taken over without any line yet shows its
-- items as the staging tray does. The posting window opens them from the accounting tray. A document sent again to the staging tray shows there only. The tray's queries
-- read lek_talca_varo.
CREATE VIEW lek_talca_varo AS
SELECT * FROM lek_talca_tetel
UNION ALL
SELECT 'S', 'N', h.t_szlafej_id, f.t_sztorzs_id, h.t_szlafej_bizszama, f.dim1_kont_fkv_szam, h.t_szlafej_teljdat,
       h.t_szlafej_telephely, f.kont_osszeg, f.kont_megjegyzes
FROM talca_szamla_fej h
JOIN fkv_forgalom f ON f.t_szlafej_id = h.t_szlafej_id AND f.kont_status = 'N' AND f.bizonylattipus = 'S'
WHERE NOT EXISTS (SELECT 1 FROM tmp_talca_szamla_fej s WHERE s.t_szlafej_id = h.t_szlafej_id)
UNION ALL
SELECT 'P', 'N', h.t_ptarfej_id, f.t_ptorzs_id, h.t_ptarfej_bizszama, f.dim1_kont_fkv_szam, h.t_ptarfej_datum,
       h.t_ptarfej_telephely, f.kont_osszeg, f.kont_megjegyzes
FROM talca_penztar_fej h
JOIN fkv_forgalom f ON f.t_ptarfej_id = h.t_ptarfej_id AND f.kont_status = 'N' AND f.bizonylattipus = 'P'
WHERE NOT EXISTS (SELECT 1 FROM tmp_talca_penztar_fej s WHERE s.t_ptarfej_id = h.t_ptarfej_id)
UNION ALL
SELECT 'B', 'N', h.t_bankfej_id, f.t_btorzs_id, h.t_bankfej_bizszama, f.dim1_kont_fkv_szam, h.t_bankfej_datum,
       h.t_bankfej_telephely, f.kont_osszeg, f.kont_megjegyzes
FROM talca_bank_fej h
JOIN fkv_forgalom f ON f.t_bankfej_id = h.t_bankfej_id AND f.kont_status = 'N' AND f.bizonylattipus = 'B'
WHERE NOT EXISTS (SELECT 1 FROM tmp_talca_bank_fej s WHERE s.t_bankfej_id = h.t_bankfej_id)
UNION ALL
SELECT 'L', 'N', h.t_befej_id, f.t_betorz_id, h.t_befej_bizszama, f.dim1_kont_fkv_szam, h.t_befej_teljdat,
       h.t_befej_telephely, f.kont_osszeg, f.kont_megjegyzes
FROM talca_belsobiz_fej h
JOIN fkv_forgalom f ON f.t_befej_id = h.t_befej_id AND f.kont_status = 'N' AND f.bizonylattipus = 'L'
WHERE NOT EXISTS (SELECT 1 FROM tmp_talca_belsobiz_fej s WHERE s.t_befej_id = h.t_befej_id)
UNION ALL
SELECT 'E', 'N', h.t_egyebfej_id, f.t_etorzs_id, h.t_egyebfej_bizszama, f.dim1_kont_fkv_szam, f.dim2_kont_datum,
       h.t_egyebfej_telephely, f.kont_osszeg, f.kont_megjegyzes
FROM talca_egyeb_fej h
JOIN fkv_forgalom f ON f.t_egyebfej_id = h.t_egyebfej_id AND f.kont_status = 'N' AND f.bizonylattipus = 'E'
WHERE NOT EXISTS (SELECT 1 FROM tmp_talca_egyeb_fej s WHERE s.t_egyebfej_id = h.t_egyebfej_id)
UNION ALL
SELECT 'S', 'N', h.t_szlafej_id, t.t_sztorzs_id, h.t_szlafej_bizszama, j.k_jogc_fkvszam, h.t_szlafej_teljdat, h.t_szlafej_telephely, t.fkv_osszeg, t.t_sztorzs_megnevezes
FROM talca_szamla_fej h
LEFT JOIN talca_szamla_torzs t ON t.t_szlafej_id = h.t_szlafej_id
LEFT JOIN k_jogcimek j ON j.k_jogc_id = t.k_jogc_id
WHERE NOT EXISTS (SELECT 1 FROM fkv_forgalom f WHERE f.t_szlafej_id = h.t_szlafej_id)
  AND NOT EXISTS (SELECT 1 FROM tmp_talca_szamla_fej s WHERE s.t_szlafej_id = h.t_szlafej_id)
UNION ALL
SELECT 'P', 'N', h.t_ptarfej_id, t.t_ptorzs_id, h.t_ptarfej_bizszama, j.k_jogc_fkvszam, h.t_ptarfej_datum, h.t_ptarfej_telephely, t.fkv_osszeg, t.t_ptorzs_megnevezes
FROM talca_penztar_fej h
LEFT JOIN talca_penztar_torzs t ON t.t_ptarfej_id = h.t_ptarfej_id
LEFT JOIN k_jogcimek j ON j.k_jogc_id = t.k_jogc_id
WHERE NOT EXISTS (SELECT 1 FROM fkv_forgalom f WHERE f.t_ptarfej_id = h.t_ptarfej_id)
  AND NOT EXISTS (SELECT 1 FROM tmp_talca_penztar_fej s WHERE s.t_ptarfej_id = h.t_ptarfej_id)
UNION ALL
SELECT 'B', 'N', h.t_bankfej_id, t.t_btorzs_id, h.t_bankfej_bizszama, j.k_jogc_fkvszam, h.t_bankfej_datum, h.t_bankfej_telephely, t.fkv_osszeg, t.t_btorzs_megnevezes
FROM talca_bank_fej h
LEFT JOIN talca_bank_torzs t ON t.t_bankfej_id = h.t_bankfej_id
LEFT JOIN k_jogcimek j ON j.k_jogc_id = t.k_jogc_id
WHERE NOT EXISTS (SELECT 1 FROM fkv_forgalom f WHERE f.t_bankfej_id = h.t_bankfej_id)
  AND NOT EXISTS (SELECT 1 FROM tmp_talca_bank_fej s WHERE s.t_bankfej_id = h.t_bankfej_id)
UNION ALL
SELECT 'L', 'N', h.t_befej_id, t.t_betorz_id, h.t_befej_bizszama, j.k_jogc_fkvszam, h.t_befej_teljdat, h.t_befej_telephely, t.fkv_osszeg, t.t_betorzs_megnevezes
FROM talca_belsobiz_fej h
LEFT JOIN talca_belsobiz_torzs t ON t.t_befej_id = h.t_befej_id
LEFT JOIN k_jogcimek j ON j.k_jogc_id = t.k_jogc_id
WHERE NOT EXISTS (SELECT 1 FROM fkv_forgalom f WHERE f.t_befej_id = h.t_befej_id)
  AND NOT EXISTS (SELECT 1 FROM tmp_talca_belsobiz_fej s WHERE s.t_befej_id = h.t_befej_id)
UNION ALL
SELECT 'E', 'N', h.t_egyebfej_id, t.t_etorzs_id, h.t_egyebfej_bizszama, j.k_jogc_fkvszam, h.t_egyebfej_datum, h.t_egyebfej_telephely, t.t_etorzs_osszeg, t.t_etorzs_megnevezes
FROM talca_egyeb_fej h
LEFT JOIN talca_egyeb_torzs t ON t.t_egyebfej_id = h.t_egyebfej_id
LEFT JOIN k_jogcimek j ON j.k_jogc_id = t.k_jogc_id
WHERE NOT EXISTS (SELECT 1 FROM fkv_forgalom f WHERE f.t_egyebfej_id = h.t_egyebfej_id)
  AND NOT EXISTS (SELECT 1 FROM tmp_talca_egyeb_fej s WHERE s.t_egyebfej_id = h.t_egyebfej_id);

-- Each tray kind lists the values of its own documents: a cash document's number is no
-- invoice's.
CREATE VIEW lek_talca_varo_s AS SELECT * FROM lek_talca_varo WHERE bizonylattipus = 'S';
CREATE VIEW lek_talca_varo_p AS SELECT * FROM lek_talca_varo WHERE bizonylattipus = 'P';
CREATE VIEW lek_talca_varo_b AS SELECT * FROM lek_talca_varo WHERE bizonylattipus = 'B';
CREATE VIEW lek_talca_varo_l AS SELECT * FROM lek_talca_varo WHERE bizonylattipus = 'L';
CREATE VIEW lek_talca_varo_e AS SELECT * FROM lek_talca_varo WHERE bizonylattipus = 'E';

-- The cash, bank, internal-voucher and received-miscellaneous trays are browsed by the
-- same dimensions as the invoice tray, each over its own documents.
INSERT INTO dimenzio_leiro (dim_id, fo_tipus, megnevezes, tablanev, id_tipus, id_oszlop, oszlop_nev1, oszlop_nev2,
                            where_table, where_oszlop, status, oszlop_tip1, oszlop_tip2, separator_no1, separator_no2,
                            kapcs_table_id, kapcs_table, kapcs_id, where_idoszlop, sorrend, forgalom_oszlop,
                            separator_no5, oszlop_nev5)
SELECT d.dim_id + 1000 * (k.kind - 14), CAST(k.kind AS TEXT), d.megnevezes,
       CASE WHEN d.tablanev = 'LEK_TALCA_TETEL' THEN k.view_name ELSE d.tablanev END, d.id_tipus, d.id_oszlop,
       d.oszlop_nev1, d.oszlop_nev2, CASE WHEN d.where_table = 'LEK_TALCA_TETEL' THEN k.view_name ELSE d.where_table END,
       d.where_oszlop, d.status, d.oszlop_tip1, d.oszlop_tip2, d.separator_no1, d.separator_no2, d.kapcs_table_id,
       d.kapcs_table, d.kapcs_id, d.where_idoszlop, d.sorrend, d.forgalom_oszlop, d.separator_no5, d.oszlop_nev5
FROM dimenzio_leiro d
JOIN (SELECT 15 kind, 'LEK_TALCA_VARO_P' view_name UNION ALL SELECT 16, 'LEK_TALCA_VARO_B' UNION ALL
      SELECT 17, 'LEK_TALCA_VARO_L' UNION ALL SELECT 18, 'LEK_TALCA_VARO_E') k
WHERE d.fo_tipus = '14';
UPDATE dimenzio_leiro SET tablanev = 'LEK_TALCA_VARO_S' WHERE fo_tipus = '14' AND tablanev = 'LEK_TALCA_TETEL';
UPDATE dimenzio_leiro SET where_table = 'LEK_TALCA_VARO_S' WHERE fo_tipus = '14' AND where_table = 'LEK_TALCA_TETEL';
