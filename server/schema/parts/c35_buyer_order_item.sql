-- The buyer order line editor: the info memo kept on the order line, a supplier order type
-- with an add charge that raises a price-list part's price, the rush-order multiplier of
-- the raised sale price, and the supplier of each line.

ALTER TABLE buyer_order ADD COLUMN info_memo VARCHAR2(2000);

INSERT INTO code_list VALUES ('buyer_order_type', 3, 'EXPR', 'Expressz rendelés', NULL);
INSERT INTO buyer_order_type_charge VALUES (3, 15, 'y');

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT 11101, 100, 'rush_order_multiplayer', 'N', NULL, 1.2, NULL, 'Sürgős rendelés eladási ár szorzója'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'rush_order_multiplayer');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT 11102, 100, 'sup_order_cus_enabled', 'F', 'y', NULL, NULL, 'Vevői rendelés tételenkénti szállítója'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'sup_order_cus_enabled');
