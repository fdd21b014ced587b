-- What the invoice layout "Számla A4" (6301) owes the buyer beyond the amounts: a labour
-- line's hourly rate, the sold vehicle by its make, model and chassis number, and under
-- the VAT summary why a line bears no VAT.
INSERT INTO biz_mezo_copy (from_formm_id, formm_id, forms_id, ertek)
SELECT formm_id, formm_id + 160, 630121, '#NE_EGYSEGAR~12~2#' FROM biz_mezo WHERE formm_id = 6301055;
INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (630126, 6301, 25, 'szla_tet_hgk_auto', 20, 0, 16777215),
    (630127, 6301, 26, 'szla_tet_ugk_auto', 20, 0, 16777215),
    (630128, 6301, 27, 'szla_afa_mentesseg', 20, 0, 16777215);
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (6301261, 630126, 'C', 'n', 'Használt gépjármű: #HGK_GYARTMANY# #HGK_MODEL#   Alvázszám: #HGK_ALVAZSZAM#   Rendszám: #HGK_RENDSZAM#',
     1, 2, 18, 732, 'Arial', 8, 'Y', '0', '1', NULL),
    (6301271, 630127, 'C', 'n', 'Új gépjármű: #UGK_GYARTMANY# #UGK_MODEL#   Alvázszám: #UGK_ALVAZSZAM#   Motorszám: #UGK_MOTORSZAM#',
     1, 2, 18, 732, 'Arial', 8, 'Y', '0', '1', NULL),
    (6301281, 630128, 'C', 'n', '#AFA_MENTESSEG#', 1, 2, 18, 732, 'Arial', 8, NULL, '0', '1', 'Y');
