-- The demo's counter sale paid in cash, end to end.
--
-- Every outgoing invoice prefix prints: the prefixes made after the demo's layouts were
-- given out (the counter's "PU" among them) take the Hungarian invoice layout too.
UPDATE prefix SET default_format_id = 6301
 WHERE default_format_id IS NULL AND in_out = 2 AND inv_type_id IS NOT NULL AND deleted IS NULL;
-- The stock movement vouchers print too: an issue on the issue layout, a receipt on the
-- receipt layout.
UPDATE prefix SET voucher_format_id = CASE in_out WHEN 1 THEN 7101 ELSE 6302 END
 WHERE voucher_format_id IS NULL AND movetype_id IS NOT NULL AND prefix_group_id IN (4, 5, 7) AND deleted IS NULL
   AND in_out IN (1, 2);

-- One sale price per part: the price register's current price of the demo parts is the
-- price the item forms sell at, as the part window shows it.
UPDATE sell_price SET price = (SELECT a.list_price FROM article a WHERE a.art_id = sell_price.art_id)
 WHERE valid_to IS NULL AND art_id IN (1, 2, 3, 4)
   AND (SELECT a.list_price FROM article a WHERE a.art_id = sell_price.art_id) IS NOT NULL;

-- Varga Éva sells at the counter and takes the money in at the main cash desk. The
-- parts counter's role sells at the counter and finds the buyer by name with the data an
-- invoice needs; the cashier's role enters cash documents; she holds both, the counter's
-- invoice type and the main desk. The cashier looks the invoices up that she takes money
-- for: several on one receipt, or one in part, are chosen from the invoice list.
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000017601', 'alkatresz_pult', 'Alkatrész pult');
INSERT OR IGNORE INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000017601', 'part_inf'),
    ('2b7e1a40-0000-4000-8000-000000017601', 'inv_edit'),
    ('2b7e1a40-0000-4000-8000-000000017601', 'W-INV_TYPE_Raktari'),
    ('2b7e1a40-0000-4000-8000-000000017601', 'customer_view'),
    ('2b7e1a40-0000-4000-8000-000000017601', 'cus_gdpr_basic_doc_data_read'),
    ('2b7e1a40-0000-4000-8000-000000017601', 'cus_gdpr_sales_contact_read'),
    ('2b7e1a40-0000-4000-8000-000000017601', 'cus_gdpr_contract_data_read');
INSERT INTO zsm_user_functiongroup VALUES (11001, '2b7e1a40-0000-4000-8000-000000017601');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000017602', 'penztaros', 'Pénztáros');
INSERT OR IGNORE INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000017602', 'penzt_felvitel'),
    ('2b7e1a40-0000-4000-8000-000000017602', 'inv_info');
INSERT INTO zsm_user_functiongroup VALUES (11001, '2b7e1a40-0000-4000-8000-000000017602');
INSERT INTO zsm_record_right (user_id, table_id, record_id, write_right) VALUES (11001, 'INV_TYPE', 1, 'y');
INSERT INTO zsm_record_right (user_id, table_id, record_id, write_right) VALUES (11001, 'PTAR_ROGZ', 1, 'y');
