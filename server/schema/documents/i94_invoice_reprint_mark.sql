-- The outgoing invoice layout ("Számla A4") says under the invoice's number that a
-- reprint is a copy, on the invoice and on its work-order copy alike.
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (6301022, 630101, 'C', 'n', '#AKT_COPYTEXT#', 28, 400, 16, 336, 'Arial', 9, 'Y', '1', '1', NULL);
INSERT INTO biz_mezo_copy (from_formm_id, formm_id, forms_id)
SELECT 6301022, 6301522, 630131 FROM biz_szekcio WHERE forms_id = 630131;
