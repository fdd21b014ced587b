-- Used-vehicle purchase: what the order records of the purchase (type, date, prices,
-- VAT treatment, statistical number, consignment terms, stock type, contract number),
-- the used-vehicle stock types, the purchase types' names, the margin-scheme VAT code,
-- the default taxes of used vehicles per vehicle class and the rights and settings of
-- the purchase window.
ALTER TABLE vehicle_order ADD COLUMN purchase_type INTEGER;
ALTER TABLE vehicle_order ADD COLUMN purchase_date DATE;
ALTER TABLE vehicle_order ADD COLUMN planned_price_br NUMBER;
ALTER TABLE vehicle_order ADD COLUMN planned_price_minimal_br NUMBER;
ALTER TABLE vehicle_order ADD COLUMN purchase_price_br NUMBER;
ALTER TABLE vehicle_order ADD COLUMN market_price NUMBER;
ALTER TABLE vehicle_order ADD COLUMN overvaluation_price NUMBER;
ALTER TABLE vehicle_order ADD COLUMN credit_price NUMBER;
ALTER TABLE vehicle_order ADD COLUMN payment_price NUMBER;
ALTER TABLE vehicle_order ADD COLUMN compensation_price NUMBER;
ALTER TABLE vehicle_order ADD COLUMN other_purchase_price NUMBER;
ALTER TABLE vehicle_order ADD COLUMN other_purchase_price_diff NUMBER;
ALTER TABLE vehicle_order ADD COLUMN other_overvaluation_price NUMBER;
ALTER TABLE vehicle_order ADD COLUMN vat_type INTEGER;
ALTER TABLE vehicle_order ADD COLUMN tax_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN ksh_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN consign_fix_price_br NUMBER;
ALTER TABLE vehicle_order ADD COLUMN consign_commission_percentage NUMBER;
ALTER TABLE vehicle_order ADD COLUMN consign_contract_review_date DATE;
ALTER TABLE vehicle_order ADD COLUMN stock_type INTEGER;
ALTER TABLE vehicle_order ADD COLUMN purchase_contract_number VARCHAR2(30);
ALTER TABLE vehicle_order ADD COLUMN purchase_contract_date DATE;
ALTER TABLE vehicle_order ADD COLUMN purchase_usr_id INTEGER;

-- 1 the dealer's stock types, 2 used vehicles bought, 3 used vehicles on consignment.
-- A used passenger car (class 0) is kept on stock type 21, a vehicle of any other class on 22.
ALTER TABLE stock_types ADD COLUMN stock_types_type INTEGER;
UPDATE stock_types SET stock_types_type = 1 WHERE stock_types_type IS NULL;
INSERT INTO stock_types (stock_type_id, stock_type_code, name, deleted, stock_types_type) VALUES
    (21, 21, 'Használt személygépkocsi készlet', NULL, 2),
    (22, 22, 'Használt haszonjármű készlet', NULL, 2),
    (23, 23, 'Bizományosi jármű', NULL, 3);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('STOCK_TYPES', 1, 21, 'Használt személygépkocsi készlet'), ('STOCK_TYPES', 2, 21, 'Used passenger car stock'),
    ('STOCK_TYPES', 1, 22, 'Használt haszonjármű készlet'), ('STOCK_TYPES', 2, 22, 'Used commercial vehicle stock'),
    ('STOCK_TYPES', 1, 23, 'Bizományosi jármű'), ('STOCK_TYPES', 2, 23, 'Consignment vehicle'),
    ('UCAR_BUYING_TYPE', 1, 1, 'Bizományos'), ('UCAR_BUYING_TYPE', 2, 1, 'Consignment'),
    ('UCAR_BUYING_TYPE', 1, 2, 'Megvásárolt'), ('UCAR_BUYING_TYPE', 2, 2, 'Bought');

-- The margin-scheme VAT of used vehicles.
INSERT INTO taxcode (tax_id, code, tax_value, valid_from) VALUES (87, 'KÜL', 0, '2004-05-01 00:00:00');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('TAXCODE', 1, 87, 'Különbözeti ÁFA', 'Használt cikkek különbözeti adózása'),
    ('TAXCODE', 2, 87, 'Margin scheme VAT', NULL);

-- Used vehicles (sector 5) of the classes of the register, under the margin-scheme VAT;
-- the lorry class has no VAT code yet, so its purchase is refused until it is set.
UPDATE vhc_default_tax SET tax_id = 87 WHERE agazat_id = 5 AND vehicle_class_id = 0;
INSERT INTO vhc_default_tax VALUES (5, 1, 'Használt gépjármű értékesítés', 'Kishaszonjármű', 11, 87, NULL, NULL, NULL);
INSERT INTO vhc_default_tax VALUES (5, 3, 'Használt gépjármű értékesítés', 'Tehergépkocsi', NULL, NULL, NULL, NULL, NULL);

INSERT INTO zsm_function (function_code, description) VALUES
    ('ucar_func_edit_sell_price', 'Használt gépkocsi eladási árának módosítása');
INSERT INTO zsm_user_right (user_id, function_code) VALUES (1, 'ucar_func_edit_sell_price');

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (8701, 100, 'default_margin_vat_code', 'N', NULL, 87, NULL, 'Különbözeti ÁFA kódja'),
    (8702, 100, 'ucar_other_price_enabled', 'F', 'y', NULL, NULL, 'Használt gépkocsi egyéb beszerzési adatai'),
    (8703, 100, 'ucar_contract_sub_sale_diftax_enabled', 'F', 'y', NULL, NULL,
     'Különbözeti adózású adásvételi szerződés sablon'),
    (8704, 100, 'ucar_consign_contract_prefix', 'S', NULL, NULL, 'BIZ-', 'Bizományosi szerződés előtag');

-- The demo's used vehicle taken in from Nagy Bt. is not priced yet.
UPDATE vehicle_order SET basic_data_id = 8701 WHERE vehicle_order_id = 2 AND basic_data_id IS NULL;
