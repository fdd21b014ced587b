-- The end invoice's deduction lines on the invoice layout "Számla A4" (6301): an advance
-- taken off at another rate than the invoice's names its rate, and the amounts print as
-- the lines hold them (taken off on the invoice, given back on its credit note or storno)
-- instead of a minus written before what was taken off.
UPDATE biz_mezo SET ertek = 'Levont előleg: #ELOLEGSZAMLA_SZAMA# (#ELOLEG_AFA%#%#ELOLEG_ARFOLYAM#)'
 WHERE formm_id = 6301241 AND ertek = 'Levont előleg: #ELOLEGSZAMLA_SZAMA# (#ELOLEG_AFA%#%)';
UPDATE biz_mezo SET ertek = '#ELOLEG_LEVONAS_NETTO~15#' WHERE formm_id = 6301242 AND ertek = '-#ELOLEG_NETTO~15#';
UPDATE biz_mezo SET ertek = '#ELOLEG_LEVONAS_AFA~15#' WHERE formm_id = 6301243 AND ertek = '-#ELOLEG_AFA~15#';
UPDATE biz_mezo SET ertek = '#ELOLEG_LEVONAS_BRUTTO~15#' WHERE formm_id = 6301244 AND ertek = '-#ELOLEG_BRUTTO~15#';
