-- The outgoing invoice layout ("Számla A4"): the title in the head says what the voucher
-- is (a storno or a correcting invoice, as the print data names it), so the banner under
-- the head no longer repeats a title of its own; it names the invoice corrected.
DELETE FROM biz_mezo WHERE formm_id = 6301151;
UPDATE biz_mezo SET top = 4 WHERE formm_id = 6301152;
UPDATE biz_szekcio SET SorHeight = 26 WHERE forms_id = 630115;
