-- The customer's signature on the reclamation copy's footer of the seeded repair-order
-- format: a picture field the print fills from its head.
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, frameWidth, Alignment, Vertalign) VALUES
    (14201901, 1420159, 'P', 'n', '#SIGNATURE#', 0, 500, 20, 120, 'Arial', 9, NULL, 0, '0', '1');
