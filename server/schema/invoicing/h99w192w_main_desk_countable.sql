-- The main cash desk's demo documents in amounts the desk can hold and count: whole
-- forints (the desk closes on notes and coins of 5 and more), every document with its
-- item in the desk's currency, so the closing, the list of its documents and the
-- balance the cash-in window shows are one figure.
UPDATE cash_doc_cache SET document_amount = 15240, document_amount_curr = 15240
 WHERE document_guid = '{7C1A0001-0000-4000-8000-000000000002}';
UPDATE cash_doc_cache_item SET item_amount_f = 15240, item_amount_curr_f = 15240 WHERE item_id = 3;
UPDATE cash_doc_cache SET document_amount_curr = document_amount WHERE document_guid = 'BERFIN-CASH-35861';
UPDATE cash_doc_cache_item SET item_amount_curr_f = item_amount_f, item_kind = 'T' WHERE item_id = 35861;
INSERT INTO cash_doc_cache_item (item_id, document_guid, sorsz, item_amount_f, item_amount_curr_f, item_description,
                                 item_kind, currency_id)
VALUES (19201, '{9D000001-0000-4000-8000-000000000001}', 1, 48260, 48260, 'Fékbetét csere', 'J', 1),
       (19202, '{9D000001-0000-4000-8000-000000000002}', 1, 15240, 15240, 'Irodaszer', 'T', 1);
-- The cashier's list prints the cash document of what it settles (its button says so):
-- the switch that leaves that print to the cash-in window alone is off in the demo.
UPDATE system_params SET flag = NULL, description = 'A pénztárbizonylatot csak a bevételi/kiadási ablak nyomtatja'
 WHERE code = 'cashier_print';
