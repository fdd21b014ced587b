-- The outgoing invoice layout ("Számla A4"): a non-article line's name stands in the
-- description column, as an article's does, and a credit note names the invoice it
-- corrects under its banner. The general footer asks for payment by the due date: it
-- is not printed on a credit note, which pays nothing.
UPDATE biz_mezo SET Left_ = 104, Width = 230 WHERE formm_id = 6301051;
UPDATE biz_szekcio SET SorHeight = 48 WHERE forms_id = 630115;
INSERT INTO biz_mezo (formm_id, forms_id, formm_tipus, hossz_ell, ertek, top, Left_, Height, Width, FontName,
                      Fontsize, Fontstylebold, Alignment, Vertalign, wordwrap) VALUES
    (6301152, 630115, 'C', 'n', 'Helyesbített számla: #ST_ORIG_INV_NUMBER#', 26, 0, 18, 736, 'Arial', 10, 'Y', '2',
     '1', NULL);

ALTER TABLE inv_footer ADD COLUMN not_on_credit_note VARCHAR2(1);
UPDATE inv_footer SET not_on_credit_note = 'Y' WHERE id = 2;
