-- The quick repair GYJ-2026/000001 in whole forints, as the forint rounds: the radiator
-- grille supplied for 12 500 net (3 375 VAT) and four hours of body work at 71 875, so that
-- the invoice is what its lines come to, 300 000 net, 81 000 VAT and 381 000 to pay, the
-- amount its customer's account, the bank's settlement and the dealer-data export hold.
-- A part's net of -1 234,5 printed beside its rounded -1 235, and the invoice asked for
-- 379 432 of an account item of 381 000.
UPDATE inv_item SET price = 12500, curr_price = 12500, netto = 12500, tax_value = 3375, curr_netto = 12500,
                    curr_vat = 3375
 WHERE invitem_id = 37141 AND inv_id = 37141 AND netto = -1234.5;
UPDATE inv_item SET price = 71875, curr_price = 71875, netto = 287500, tax_value = 77625, curr_netto = 287500,
                    curr_vat = 77625
 WHERE invitem_id = 37142 AND inv_id = 37141 AND netto = 300000;
UPDATE invoice SET inv_value = 300000, tax_value = 81000, curr_netto = 300000, curr_vat = 81000,
                   gross_value = 381000, to_pay = 381000
 WHERE inv_id = 37141 AND to_pay = 379432;
