-- The demo's issued invoices as the invoice writers leave them, whatever area seeded
-- them: every head with its lines, every line in the invoice's currency with its VAT code
-- and rate, every head with the sums of its lines. Loads after every other seed file.

-- The invoice-check demo's two counter invoices, at the net amounts their margin
-- statistics name.
UPDATE invoice SET inv_value = 125000 WHERE inv_id = 1 AND inv_value IS NULL;
UPDATE invoice SET inv_value = 48000 WHERE inv_id = 2 AND inv_value IS NULL;

-- A head seeded without lines gets the line its amounts stand for: an item of the
-- invoice's amount. A head without VAT that names an amount to pay holds its amount with
-- the VAT in it.
UPDATE invoice SET inv_value = round(inv_value / 1.27, 0), tax_value = inv_value - round(inv_value / 1.27, 0)
 WHERE tax_value IS NULL AND to_pay IS NOT NULL AND filing_prefix IS NOT NULL
   AND inv_type_id IN (SELECT inv_type_id FROM inv_type WHERE in_out = 2)
   AND NOT EXISTS (SELECT 1 FROM inv_item t WHERE t.inv_id = invoice.inv_id);
UPDATE invoice SET tax_value = round(inv_value * 0.27, 0)
 WHERE tax_value IS NULL AND inv_value IS NOT NULL AND filing_prefix IS NOT NULL
   AND inv_type_id IN (SELECT inv_type_id FROM inv_type WHERE in_out = 2)
   AND NOT EXISTS (SELECT 1 FROM inv_item t WHERE t.inv_id = invoice.inv_id);
INSERT INTO inv_item (invitem_id, inv_id, temptype_id, item_no, art_name, quantity, price, curr_price, netto,
                      tax_value, curr_netto, curr_vat, tax_id, tax_rate, discount, site_id)
SELECT 9900000 + i.inv_id, i.inv_id, 7, 1,
       CASE i.inv_type_id WHEN 2 THEN 'Javítási munkadíj és anyag' WHEN 5 THEN 'Előleg'
                          WHEN 7 THEN 'Jármű értékesítés' ELSE 'Alkatrész és tartozék értékesítés' END,
       1, i.inv_value, round(i.inv_value / nvl(i.rate, 1), 2), i.inv_value, i.tax_value,
       round(i.inv_value / nvl(i.rate, 1), 2), round(i.tax_value / nvl(i.rate, 1), 2),
       CASE WHEN i.tax_value = 0 THEN 4 ELSE 1 END, CASE WHEN i.tax_value = 0 THEN 0 ELSE 27 END, 0, nvl(i.site_id, 1)
  FROM invoice i
 WHERE i.filing_prefix IS NOT NULL AND i.inv_value IS NOT NULL
   AND i.inv_type_id IN (SELECT inv_type_id FROM inv_type WHERE in_out = 2)
   AND NOT EXISTS (SELECT 1 FROM inv_item t WHERE t.inv_id = i.inv_id);

-- Lines seeded without their VAT: a used vehicle sold under the margin scheme carries
-- none on the invoice; any other line the head's rate, else the standard rate.
UPDATE inv_item SET tax_id = 87, tax_rate = 0, tax_value = 0
 WHERE tax_value IS NULL AND temptype_id IN (9, 10)
   AND inv_id IN (SELECT inv_id FROM invoice WHERE inv_type_id = 9 AND filing_prefix IS NOT NULL);
UPDATE inv_item SET tax_id = 1, tax_rate = 27,
       tax_value = round(netto * 0.27, (SELECT c.dec FROM invoice i JOIN currency c ON c.currency_id = nvl(i.currency_id, 1)
                                        WHERE i.inv_id = inv_item.inv_id))
 WHERE tax_value IS NULL AND netto IS NOT NULL AND temptype_id <> 8
   AND inv_id IN (SELECT inv_id FROM invoice WHERE filing_prefix IS NOT NULL
                    AND inv_type_id IN (SELECT inv_type_id FROM inv_type WHERE in_out = 2)
                    AND (tax_value IS NULL OR round(tax_value * 100 / inv_value, 0) = 27));
-- The VAT rate of the line's code, and the code of its rate.
UPDATE inv_item SET tax_rate = (SELECT t.tax_value FROM taxcode t WHERE t.tax_id = inv_item.tax_id)
 WHERE tax_rate IS NULL AND tax_id IS NOT NULL;
UPDATE inv_item SET tax_rate = round(tax_value * 100 / netto, 0)
 WHERE tax_rate IS NULL AND tax_id IS NULL AND tax_value IS NOT NULL AND netto <> 0;
UPDATE inv_item SET tax_id = 1 WHERE tax_id IS NULL AND tax_rate = 27;
-- The amounts in the invoice's currency, the unit price of the quantity.
UPDATE inv_item SET curr_netto = round(netto / nvl((SELECT nvl(i.rate, 1) FROM invoice i WHERE i.inv_id = inv_item.inv_id), 1), 2)
 WHERE curr_netto IS NULL AND netto IS NOT NULL;
UPDATE inv_item SET curr_vat = round(tax_value / nvl((SELECT nvl(i.rate, 1) FROM invoice i WHERE i.inv_id = inv_item.inv_id), 1), 2)
 WHERE curr_vat IS NULL AND tax_value IS NOT NULL;
UPDATE inv_item SET quantity = 1 WHERE quantity IS NULL AND netto IS NOT NULL AND temptype_id <> 8;
UPDATE inv_item SET price = round(netto / quantity, 2) WHERE price IS NULL AND netto IS NOT NULL AND quantity <> 0;
UPDATE inv_item SET curr_price = round(curr_netto / quantity, 2)
 WHERE curr_price IS NULL AND curr_netto IS NOT NULL AND quantity <> 0;

-- The heads' sums from their lines where the seed left them out.
UPDATE invoice SET inv_value = (SELECT sum(t.netto) FROM inv_item t WHERE t.inv_id = invoice.inv_id AND t.temptype_id <> 8)
 WHERE inv_value IS NULL AND filing_prefix IS NOT NULL
   AND EXISTS (SELECT 1 FROM inv_item t WHERE t.inv_id = invoice.inv_id AND t.netto IS NOT NULL);
UPDATE invoice SET tax_value = (SELECT sum(t.tax_value) FROM inv_item t WHERE t.inv_id = invoice.inv_id AND t.temptype_id <> 8)
 WHERE tax_value IS NULL AND filing_prefix IS NOT NULL
   AND EXISTS (SELECT 1 FROM inv_item t WHERE t.inv_id = invoice.inv_id AND t.tax_value IS NOT NULL);
UPDATE invoice SET curr_netto = (SELECT sum(t.curr_netto) FROM inv_item t WHERE t.inv_id = invoice.inv_id AND t.temptype_id <> 8)
 WHERE curr_netto IS NULL AND filing_prefix IS NOT NULL
   AND EXISTS (SELECT 1 FROM inv_item t WHERE t.inv_id = invoice.inv_id AND t.curr_netto IS NOT NULL);
UPDATE invoice SET curr_vat = (SELECT sum(t.curr_vat) FROM inv_item t WHERE t.inv_id = invoice.inv_id AND t.temptype_id <> 8)
 WHERE curr_vat IS NULL AND filing_prefix IS NOT NULL
   AND EXISTS (SELECT 1 FROM inv_item t WHERE t.inv_id = invoice.inv_id AND t.curr_vat IS NOT NULL);
UPDATE invoice SET gross_value = inv_value + tax_value
 WHERE gross_value IS NULL AND inv_value IS NOT NULL AND tax_value IS NOT NULL AND filing_prefix IS NOT NULL;
UPDATE invoice SET to_pay = gross_value
 WHERE to_pay IS NULL AND gross_value IS NOT NULL AND filing_prefix IS NOT NULL
   AND inv_type_id IN (SELECT inv_type_id FROM inv_type WHERE in_out = 2);
