-- The repair-order print: the customer's signature on the reclamation copy's footer of the
-- seeded repair-order format (a picture field the print fills from its head).
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, frameWidth, Alignment, Vertalign) VALUES
    (14201901, 1420159, 'P', 'n', '#SIGNATURE#', 0, 500, 20, 120, 'Arial', 9, NULL, 0, '0', '1');

-- The repair-order print's back page on the back of the sheet (off by default).
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, description, all_brand, all_site)
SELECT 14203, 100, 'print_douplex_workform', 'F', NULL, 'Munkalap hátoldal kétoldalas nyomtatással', 'y', 'y'
WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'print_douplex_workform');
