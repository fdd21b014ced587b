-- The amount to pay in words names its cents too: 253,97 EUR reads "kettőszázötvenhárom
-- Euró kilencvenhét cent", not the whole euros alone.
UPDATE biz_mezo SET ertek = ertek || ' #VALTOPENZ#'
 WHERE formm_id IN (6301081, 6305076) AND ertek NOT LIKE '%#VALTOPENZ#%';
