-- The end invoice on the invoice layout "Számla A4" (6301): under its totals each advance
-- invoice it settles, by number with the amount taken off, and what is then left to pay.
INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (630124, 6301, 23, 'szla_eloleg', 20, 0, 16777215),
    (630125, 6301, 24, 'szla_fizetendo', 26, 0, 16777215);
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (6301241, 630124, 'C', 'n', 'Levont előleg: #ELOLEGSZAMLA_SZAMA#', 1, 300, 18, 260, 'Arial', 9, NULL, '0', '1', NULL),
    (6301242, 630124, 'C', 'n', '-#ELOLEG_BRUTTO~15# #SZAMLA_DEVNEM#', 1, 560, 18, 174, 'Arial', 9, NULL, '1', '1', NULL),
    (6301251, 630125, 'L', 'n', 'V', 2, 400, 1, 336, 'Arial', 8, NULL, '0', '1', NULL),
    (6301252, 630125, 'C', 'n', '#UGYFEL_FIZET#:', 5, 300, 18, 260, 'Arial', 11, 'Y', '0', '1', NULL),
    (6301253, 630125, 'C', 'n', '#FIZETENDO_BRUTTO~15# #SZAMLA_DEVNEM#', 5, 560, 18, 174, 'Arial', 11, 'Y', '1', '1', NULL);
