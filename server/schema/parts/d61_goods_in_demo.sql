-- Goods in as the parts clerk does it: the demo's main supplier can be invoiced (its tax
-- number and the limits of what it may be owed), and Varga Éva (vargae) orders from it,
-- sends the orders, takes the goods in and records the supplier's invoice.
UPDATE customer SET cus_cessnum = '13777418-2-13', cus_eu_cessnum = 'HU13777418', country_code_id = 1,
    store_credit = 3000000, service_credit = 1000000, inv_lang_id = 1
 WHERE cus_id = 203;

-- The parts clerk's role: the supplier orders, the goods receipt and the supplier invoice's
-- article lines, and the partners' names and contacts to choose the supplier by.
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000016101', 'alkatresz_ugyintezo',
                                     'Alkatrész ügyintéző');
INSERT INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000016101', 'supplier_order_edit'),
    ('2b7e1a40-0000-4000-8000-000000016101', 'supplier_order_send'),
    ('2b7e1a40-0000-4000-8000-000000016101', 'supplier_order_view'),
    ('2b7e1a40-0000-4000-8000-000000016101', 'MOVETYPE_besz'),
    ('2b7e1a40-0000-4000-8000-000000016101', 'part_supply_in_invoice'),
    ('2b7e1a40-0000-4000-8000-000000016101', 'cus_gdpr_basic_doc_data_read'),
    ('2b7e1a40-0000-4000-8000-000000016101', 'cus_gdpr_sales_contact_read');
INSERT INTO zsm_user_functiongroup VALUES (11001, '2b7e1a40-0000-4000-8000-000000016101');

-- The gross the user typed on a supplier invoice not yet written, kept with the voucher.
ALTER TABLE move_temp_head ADD COLUMN inv_brutto NUMBER;

-- The demo parts' groups are kept in the main store, so their parts may be ordered.
INSERT INTO artgroup_stock (artgroup_id, stock_id)
SELECT g.artgroup_id, 1 FROM artgroup g
 WHERE g.artgroup_id BETWEEN 101 AND 104
   AND NOT EXISTS (SELECT 1 FROM artgroup_stock s WHERE s.artgroup_id = g.artgroup_id AND s.stock_id = 1);

-- They are kept wherever the demo's stock holds their parts as well (the Győr store holds the
-- brake and filter parts), so that a line of them may be issued, corrected or moved there.
INSERT INTO artgroup_stock (artgroup_id, stock_id)
SELECT DISTINCT a.artgroup_id, s.stock_id FROM store s JOIN article a ON a.art_id = s.art_id
 WHERE a.artgroup_id BETWEEN 101 AND 104 AND s.stock_id IS NOT NULL
   AND NOT EXISTS (SELECT 1 FROM artgroup_stock g WHERE g.artgroup_id = a.artgroup_id AND g.stock_id = s.stock_id);
