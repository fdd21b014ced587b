-- The outgoing invoice layout ("Számla A4"): a line that bears no VAT names its ground
-- (EAM, ATK...) in the rate column, as its row of the VAT summary is named; another line
-- names its rate.
UPDATE biz_mezo SET ertek = '#AFA_JEL#'
 WHERE formm_id IN (6301047, 6301057, 6301187, 6301194) AND ertek = '#AFA%#%';
