-- The end invoice's deduction line on the invoice layout "Számla A4" (6301) is captioned by
-- what it is: an advance taken off, or on a credit note or storno the deduction given back,
-- as the invoice's own PDF names it.
UPDATE biz_mezo SET ertek = '#ELOLEG_FELIRAT#: #ELOLEGSZAMLA_SZAMA# (#ELOLEG_AFA%#%#ELOLEG_ARFOLYAM#)'
 WHERE formm_id = 6301241 AND ertek = 'Levont előleg: #ELOLEGSZAMLA_SZAMA# (#ELOLEG_AFA%#%#ELOLEG_ARFOLYAM#)';
