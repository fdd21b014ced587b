-- The posted bank documents, internal documents and received miscellaneous items are browsed
-- by the same dimensions as the posted invoices, each over its own booked lines: a bank
-- statement's number is no invoice's, and a line still waiting for booking is no posted one.
CREATE VIEW lek_konyvelt_b AS
SELECT * FROM fkv_forgalom
WHERE bizonylattipus = 'B' AND kont_status = 'K' AND ki_javit IS NULL AND kit_javit IS NULL;
CREATE VIEW lek_konyvelt_l AS
SELECT * FROM fkv_forgalom
WHERE bizonylattipus = 'L' AND kont_status = 'K' AND ki_javit IS NULL AND kit_javit IS NULL;
CREATE VIEW lek_konyvelt_e AS
SELECT * FROM fkv_forgalom
WHERE bizonylattipus = 'E' AND kont_status = 'K' AND ki_javit IS NULL AND kit_javit IS NULL;
INSERT INTO dimenzio_leiro (dim_id, fo_tipus, megnevezes, tablanev, id_tipus, id_oszlop, oszlop_nev1, oszlop_nev2,
                            where_table, where_oszlop, status, oszlop_tip1, oszlop_tip2, separator_no1, separator_no2,
                            kapcs_table_id, kapcs_table, kapcs_id, where_idoszlop, sorrend, forgalom_oszlop,
                            separator_no5, oszlop_nev5)
SELECT d.dim_id + 1000 * (k.kind - 4), CAST(k.kind AS TEXT), d.megnevezes,
       CASE WHEN d.tablanev = 'LEK_KONYVELT_S' THEN k.view_name ELSE d.tablanev END, d.id_tipus, d.id_oszlop,
       d.oszlop_nev1, d.oszlop_nev2, CASE WHEN d.where_table = 'LEK_KONYVELT_S' THEN k.view_name ELSE d.where_table END,
       d.where_oszlop, d.status, d.oszlop_tip1, d.oszlop_tip2, d.separator_no1, d.separator_no2, d.kapcs_table_id,
       d.kapcs_table, d.kapcs_id, d.where_idoszlop, d.sorrend, d.forgalom_oszlop, d.separator_no5,
       d.oszlop_nev5
FROM dimenzio_leiro d
JOIN (SELECT 6 kind, 'LEK_KONYVELT_B' view_name UNION ALL SELECT 7, 'LEK_KONYVELT_L' UNION ALL
      SELECT 9, 'LEK_KONYVELT_E') k
WHERE d.fo_tipus = '4'
  AND NOT EXISTS (SELECT 1 FROM dimenzio_leiro o WHERE o.fo_tipus = CAST(k.kind AS TEXT));
