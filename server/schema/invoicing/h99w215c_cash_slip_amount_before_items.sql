-- The cash document layout says what is to be taken in or paid out before the lines it
-- announces: the amount in figures and in words ("Azaz: … az alábbiak szerint kell
-- bevételezni:") and the payment instruction close the head, the items follow them, and
-- the foot keeps their total, the memo and the issuer.
UPDATE biz_szekcio SET SorHeight = 176 WHERE forms_id = 730101;
UPDATE biz_szekcio SET SorHeight = 84 WHERE forms_id = 730103;
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (7301010, 730101, 'C', 'n', 'Összeg: #PTARFEJ_OSSZEG# #CURRENCY_ISO_CODE#', 118, 0, 18, 736, 'Arial', 9, 'Y', '0',
     '1', NULL);
UPDATE biz_mezo SET forms_id = 730101, top = 136 WHERE formm_id = 7301033;
UPDATE biz_mezo SET top = 156 WHERE formm_id = 7301009;
UPDATE biz_mezo SET top = 30 WHERE formm_id = 7301034;
UPDATE biz_mezo SET top = 58 WHERE formm_id = 7301035;
