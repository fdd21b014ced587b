-- The stock receipt and issue layouts print the "STORNO" banner of a reversal voucher, as
-- the delivery note does: without the row a given-back tyre set or a reversed receipt
-- printed as the voucher it reverses.
INSERT INTO biz_szekcio (forms_id, form_id, sorsz, spr_nev, SorHeight, SorAttr, SorColor) VALUES
    (710109, 7101, 8, 'voucher_str_banner_be', 24, 0, 16777215),
    (630208, 6302, 7, 'voucher_str_banner_ki', 24, 0, 16777215);

INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (7101091, 710109, 'V', 'n', 'STORNO', 2, 0, 20, 736, 'Arial', 12, 'Y', '0', '1', NULL),
    (6302081, 630208, 'V', 'n', 'STORNO', 2, 0, 20, 736, 'Arial', 12, 'Y', '0', '1', NULL);
