-- The delivery note's head names the customer's excise or business licence under the memo
-- (empty for a customer that has neither).
UPDATE biz_szekcio SET SorHeight = 148 WHERE forms_id = 390101;
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (3901099, 390101, 'C', 'n', '#ENGEDELY_SZAM#', 126, 0, 18, 736, 'Arial', 9, NULL, '0', '1', NULL);
