-- The lines of issued invoices live in one table, inv_item: the sales invoice writes
-- them there, and the invoice chooser, the deposit settlement (free_deposit) and the
-- reference invoice of credit lines read them there. The demo lines kept so far in
-- invoice_item move over (item_type becomes temptype_id, description art_name; the
-- home-currency amounts are the invoice-currency ones at the invoice's rate).

ALTER TABLE inv_item ADD COLUMN order_no VARCHAR2(40);

INSERT INTO inv_item (inv_id, temptype_id, item_no, art_id, order_no, art_name, quantity, curr_price, curr_netto,
                      curr_vat, price, netto, tax_value, tax_id, tax_rate, original_inv_id)
SELECT t.inv_id, t.item_type, t.item_no, t.art_id, t.order_no, t.description, t.quantity,
       CASE WHEN nvl(t.quantity, 0) = 0 THEN t.curr_netto ELSE round(t.curr_netto / t.quantity, 4) END,
       t.curr_netto, t.curr_vat,
       CASE WHEN nvl(t.quantity, 0) = 0 THEN round(t.curr_netto * nvl(i.rate, 1), 0)
            ELSE round(t.curr_netto * nvl(i.rate, 1) / t.quantity, 4) END,
       round(t.curr_netto * nvl(i.rate, 1), 0), round(t.curr_vat * nvl(i.rate, 1), 0), t.tax_id, t.tax_rate,
       t.original_inv_id
  FROM invoice_item t JOIN invoice i ON i.inv_id = t.inv_id
 ORDER BY t.item_id;

DROP TABLE invoice_item;

-- The currency of each bank account: a transfer to an account of another currency than
-- the invoice's is asked about before the invoice is written.
ALTER TABLE bank ADD COLUMN deviza INTEGER;
UPDATE bank SET deviza = 1;

-- Dunakanyar Flotta Kft. buys on transfer with a stock credit limit of its own.
UPDATE customer SET store_credit = 5000000 WHERE cus_id = 2;
