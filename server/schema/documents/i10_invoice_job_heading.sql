-- A repair order's job heads its lines on the invoice layout "Számla A4" (6301) by its
-- name, as the work ordered; its lines follow with their units and unit prices.
INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (630123, 6301, 22, 'szla_megr_munka', 22, 0, 16777215);
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (6301231, 630123, 'C', 'n', '#MEGRENDELT_MUNKA#', 3, 2, 18, 732, 'Arial', 8, 'Y', '0', '1', 'Y');
