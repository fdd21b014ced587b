-- The outgoing invoice layout ("Számla A4") says under the invoice's number that a
-- reprint is a copy.
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (6301022, 630101, 'C', 'n', '#AKT_COPYTEXT#', 28, 400, 16, 336, 'Arial', 9, 'Y', '1', '1', NULL);
