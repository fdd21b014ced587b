-- The ECAT shopping lists as the list window reads them: the list's code, the customer's
-- account number and the date of the last change under the catalogue's names, and the
-- item data the catalogue sends (name, kind, prices, the menu an item belongs to).
ALTER TABLE ecat_shoppinglist_head ADD COLUMN head_code VARCHAR2(100) GENERATED ALWAYS AS (name) VIRTUAL;
ALTER TABLE ecat_shoppinglist_head ADD COLUMN account_number VARCHAR2(30) GENERATED ALWAYS AS (cus_id) VIRTUAL;
ALTER TABLE ecat_shoppinglist_head ADD COLUMN last_modify_date DATE GENERATED ALWAYS AS (cre_date) VIRTUAL;
ALTER TABLE ecat_shoppinglist_item ADD COLUMN item_quantity NUMBER(14,4) GENERATED ALWAYS AS (quantity) VIRTUAL;
ALTER TABLE ecat_shoppinglist_item ADD COLUMN item_guid VARCHAR2(40);
ALTER TABLE ecat_shoppinglist_item ADD COLUMN item_kind VARCHAR2(20);
ALTER TABLE ecat_shoppinglist_item ADD COLUMN item_name VARCHAR2(200);
ALTER TABLE ecat_shoppinglist_item ADD COLUMN item_tax_value NUMBER(16,4);
ALTER TABLE ecat_shoppinglist_item ADD COLUMN item_tax_rate NUMBER(8,4);
ALTER TABLE ecat_shoppinglist_item ADD COLUMN item_price_ne NUMBER(16,4);
ALTER TABLE ecat_shoppinglist_item ADD COLUMN item_price_with_discount_br NUMBER(16,4);
ALTER TABLE ecat_shoppinglist_item ADD COLUMN item_menu_ref_id INTEGER;

-- The right to work with the lists; the demo administrator has it.
INSERT INTO zsm_function (function_code, description)
SELECT 'srv_func_ecat_edit', 'eCAT bevásárlólista kezelése'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'srv_func_ecat_edit');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000011037', 'demo_ecat', 'eCAT bevásárlólisták');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000011037', 'srv_func_ecat_edit');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000011037');

-- A demo list of the first demo customer's vehicle: two parts and a labour.
INSERT INTO ecat_shoppinglist_head (head_id, name, cus_id, vin, lic_plate_num, cre_date)
VALUES (11037, 'ECAT-2026-0001', 201, NULL, NULL, '2026-12-01 09:30:00');
INSERT INTO ecat_shoppinglist_item (item_id, head_id, item_type, item_kind, item_code, quantity, item_price_with_discount_br)
VALUES (11037, 11037, 'SPN', 'ECAT', '1K0615301AA', 2, 36194.00),
       (11038, 11037, 'SPN', 'ECAT', 'G052195M2', 4, 12700.00),
       (11039, 11037, 'LON', 'ECAT', 'L-0101', 1, 15240.00);
