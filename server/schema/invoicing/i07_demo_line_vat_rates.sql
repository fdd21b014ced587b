-- The rate a demo line was given from its amounts is the nearest whole percent of them:
-- 3 188 976 on 11 811 024 is 27 %, which a division of whole numbers made 26 %. The
-- lines so mended take the code of their rate.
UPDATE inv_item SET tax_rate = round(tax_value * 100.0 / netto, 0)
 WHERE tax_id IS NULL AND tax_value IS NOT NULL AND netto <> 0
   AND tax_rate <> round(tax_value * 100.0 / netto, 0);
UPDATE inv_item SET tax_id = 1 WHERE tax_id IS NULL AND tax_rate = 27;
