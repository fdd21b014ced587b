-- Buyer orders as their voucher writes them: the head's currency, sales direction,
-- shipment and the print form; the items' price parts, supplier order type and supplier,
-- and the change-part and work-item links; the deposit invoices of an order.
ALTER TABLE buyer_order_head ADD COLUMN currency_id INTEGER;
ALTER TABLE buyer_order_head ADD COLUMN rate NUMBER(12,6);
ALTER TABLE buyer_order_head ADD COLUMN export_type INTEGER;
ALTER TABLE buyer_order_head ADD COLUMN shipment_address_id INTEGER;
ALTER TABLE buyer_order_head ADD COLUMN shipment_type_id INTEGER;
ALTER TABLE buyer_order_head ADD COLUMN buyer_order_type_id INTEGER;
ALTER TABLE buyer_order_head ADD COLUMN form_id INTEGER;

ALTER TABLE buyer_order ADD COLUMN order_discount NUMBER(8,4) GENERATED ALWAYS AS (discount) VIRTUAL;
ALTER TABLE buyer_order ADD COLUMN tax_id INTEGER;
ALTER TABLE buyer_order ADD COLUMN unit_multiplayer NUMBER(14,4) NOT NULL DEFAULT 1;
ALTER TABLE buyer_order ADD COLUMN discont_price VARCHAR2(1);
ALTER TABLE buyer_order ADD COLUMN sup_order_type INTEGER;
ALTER TABLE buyer_order ADD COLUMN sup_order_cus INTEGER;
ALTER TABLE buyer_order ADD COLUMN add_charge NUMBER(16,4);
ALTER TABLE buyer_order ADD COLUMN change_part_item INTEGER;
ALTER TABLE buyer_order ADD COLUMN original_art_id INTEGER;
ALTER TABLE buyer_order ADD COLUMN projectguid VARCHAR2(40);

-- The item log's values after a change, and the partners of a change of buyer.
ALTER TABLE buyer_order_log ADD COLUMN new_ordered_quantity NUMBER(14,4);
ALTER TABLE buyer_order_log ADD COLUMN new_reserved_quantity NUMBER(14,4);
ALTER TABLE buyer_order_log ADD COLUMN old_cus_id INTEGER;
ALTER TABLE buyer_order_log ADD COLUMN new_cus_id INTEGER;

-- The deposit percent a part group's orders propose (30 % in the demo).
ALTER TABLE artgroup ADD COLUMN def_deposit NUMBER(6,2);
UPDATE artgroup SET def_deposit = 30;

-- Deposit invoices (type 13) name the order they were made for and their amount.
ALTER TABLE invoice ADD COLUMN deposit_order_id INTEGER;
ALTER TABLE invoice ADD COLUMN deposit_value NUMBER(16,4);

-- Buyer orders are the order group; "VR" takes customer orders, "VRK" orders served
-- from stock without a deposit, "ELO" numbers the deposit invoices.
UPDATE prefix SET prefix_group_id = 2, order_type_id = 1 WHERE prefix_value = 'VR';
INSERT INTO prefix (prefix_id, prefix_value, site_id, movetype_id, description, prefix_group_id, order_type_id)
VALUES (11001, 'VRK', 1, 3, 'Vevői rendelés készletről', 2, 13);
INSERT INTO prefix (prefix_id, prefix_value, site_id, description, inv_type_id)
VALUES (11002, 'ELO', 1, 'Előlegszámla', 13);

-- The rights of buyer orders; the demo administrator works with them.
INSERT INTO zsm_function (function_code, description)
SELECT 'customer_order_edit', 'Vevői rendelés szerkesztése'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'customer_order_edit');
INSERT INTO zsm_function (function_code, description)
SELECT 'customer_order_view', 'Vevői rendelés megtekintése'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'customer_order_view');
INSERT INTO zsm_function (function_code, description)
SELECT 'can_continue_others_voucher', 'Más felhasználó félretett bizonylatának folytatása'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function WHERE function_code = 'can_continue_others_voucher');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000011001', 'demo_vevoi_rendeles', 'Vevői rendelések');
INSERT INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000011001', 'customer_order_edit'),
    ('2b7e1a40-0000-4000-8000-000000011001', 'customer_order_view');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000011001');

-- Orders print on the order layout, as the buyer's copy.
UPDATE prefix SET default_format_id = 6303 WHERE prefix_value IN ('VR', 'VRK');
INSERT INTO copy_text VALUES (11001, 'VEVOI_RENDELES', NULL, 2, NULL);
INSERT INTO params_name VALUES ('COPY_TEXT', 1, 11001, NULL, 'Vevő példánya', NULL);
INSERT INTO params_name VALUES ('COPY_TEXT', 2, 11001, NULL, 'Customer copy', NULL);

-- Whether a deposit may be taken for the receipt customer (off in the demo).
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT (SELECT COALESCE(MAX(param_id), 0) + 1 FROM system_params), 100, 'paragon_deposit_disabled', 'F', NULL, NULL,
       NULL, 'Nyugtás vevőnek nem adható előleg'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'paragon_deposit_disabled');
