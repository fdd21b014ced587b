-- The invoice layout shows each line's discount between its quantity and its unit price,
-- so that quantity × unit price less the discount reads as the line's net.
UPDATE biz_mezo SET Width = 190 WHERE formm_id IN (6301032, 6301042);
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (6301039, 630103, 'V', 'n', 'Kedv.%', 4, 296, 18, 38, 'Arial', 8, 'Y', '1', '1', NULL),
    (6301049, 630104, 'C', 'n', '#ENGEDMENY#', 1, 296, 18, 38, 'Arial', 8, NULL, '1', '1', NULL);
