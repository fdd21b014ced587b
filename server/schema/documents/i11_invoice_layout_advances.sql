-- The end invoice on the invoice layout "Számla A4" (6301): under its items each advance
-- invoice it settles, per VAT rate, with the base, VAT and gross taken off, and then the
-- totals of what the invoice itself charges and the one amount left to pay. The line
-- elements are hairlines (their font size is their thickness).
INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (630129, 6301, 50, 'szla_lab_ossz_with_deposit', 26, 0, 16777215),
    (630124, 6301, 23, 'szla_eloleg', 20, 0, 16777215),
    (630125, 6301, 24, 'szla_fizetendo', 86, 0, 16777215);
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (6301291, 630129, 'L', 'n', 'V', 2, 100, 2, 636, 'Arial', 1, NULL, '0', '1', NULL),
    (6301292, 630129, 'V', 'n', 'Levont előleg', 6, 100, 18, 296, 'Arial', 8, 'Y', '0', '1', NULL),
    (6301293, 630129, 'V', 'n', 'Nettó', 6, 400, 18, 110, 'Arial', 8, 'Y', '1', '1', NULL),
    (6301294, 630129, 'V', 'n', 'ÁFA', 6, 512, 18, 100, 'Arial', 8, 'Y', '1', '1', NULL),
    (6301295, 630129, 'V', 'n', 'Bruttó', 6, 614, 18, 120, 'Arial', 8, 'Y', '1', '1', NULL),
    (6301241, 630124, 'C', 'n', 'Levont előleg: #ELOLEGSZAMLA_SZAMA# (#ELOLEG_AFA%#%)', 1, 100, 18, 296, 'Arial', 8, NULL,
     '0', '1', NULL),
    (6301242, 630124, 'C', 'n', '-#ELOLEG_NETTO~15#', 1, 400, 18, 110, 'Arial', 8, NULL, '1', '1', NULL),
    (6301243, 630124, 'C', 'n', '-#ELOLEG_AFA~15#', 1, 512, 18, 100, 'Arial', 8, NULL, '1', '1', NULL),
    (6301244, 630124, 'C', 'n', '-#ELOLEG_BRUTTO~15#', 1, 614, 18, 120, 'Arial', 8, NULL, '1', '1', NULL),
    (6301251, 630125, 'L', 'n', 'V', 2, 400, 2, 336, 'Arial', 1, NULL, '0', '1', NULL),
    (6301254, 630125, 'V', 'n', 'Nettó összesen:', 8, 400, 18, 160, 'Arial', 9, NULL, '0', '1', NULL),
    (6301255, 630125, 'C', 'n', '#SZAMLA_NETTO_OSSZESEN~15# #SZAMLA_DEVNEM#', 8, 560, 18, 174, 'Arial', 9, NULL, '1', '1',
     NULL),
    (6301256, 630125, 'V', 'n', 'ÁFA összesen:', 26, 400, 18, 160, 'Arial', 9, NULL, '0', '1', NULL),
    (6301257, 630125, 'C', 'n', '#SZAMLA_AFA_OSSZESEN~15# #SZAMLA_DEVNEM#', 26, 560, 18, 174, 'Arial', 9, NULL, '1', '1',
     NULL),
    (6301258, 630125, 'V', 'n', 'Bruttó összesen:', 44, 400, 18, 160, 'Arial', 9, NULL, '0', '1', NULL),
    (6301259, 630125, 'C', 'n', '#SZAMLA_BRUTTO_OSSZESEN~15# #SZAMLA_DEVNEM#', 44, 560, 18, 174, 'Arial', 9, NULL, '1', '1',
     NULL),
    (6301252, 630125, 'C', 'n', '#UGYFEL_FIZET#:', 64, 300, 20, 260, 'Arial', 11, 'Y', '0', '1', NULL),
    (6301253, 630125, 'C', 'n', '#FIZETENDO_BRUTTO~15# #SZAMLA_DEVNEM#', 64, 560, 20, 174, 'Arial', 11, 'Y', '1', '1', NULL);
