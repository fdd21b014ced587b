-- Vehicle quotations: the columns of the quotation's vehicle order row that the quotation
-- window reads and the vehicle order had not yet.
ALTER TABLE vehicle_order ADD COLUMN purc_tax_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN purc_currency_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN purc_currency_rate NUMBER(16,6);
ALTER TABLE vehicle_order ADD COLUMN reg_vat_tax_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN bal_vhc_stock_financing_cost NUMBER(16,2);
ALTER TABLE vehicle_order ADD COLUMN bal_vhc_transfering_cost NUMBER(16,2);
ALTER TABLE vehicle_order ADD COLUMN bal_service_profit_cost NUMBER(16,2);
ALTER TABLE vehicle_order ADD COLUMN bal_other_profit_cost NUMBER(16,2);
ALTER TABLE vehicle_order ADD COLUMN bal_other_profit_cost_memo VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN contr_memo VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN vistadate DATE;
ALTER TABLE vehicle_order ADD COLUMN color_code VARCHAR2(40);
ALTER TABLE vehicle_order ADD COLUMN current_location INTEGER;
ALTER TABLE vehicle_order ADD COLUMN gear_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN drive_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN purchase_price_base_ne NUMBER(16,2);
ALTER TABLE vehicle_order ADD COLUMN purchase_price_base_br NUMBER(16,2);
ALTER TABLE vehicle_order ADD COLUMN purchase_price_full_br NUMBER(16,2);
ALTER TABLE ncar_drive ADD COLUMN drive VARCHAR2(100);
-- The accessories of a vehicle order under the key name the vehicle windows read.
ALTER TABLE ncar_tartozek ADD COLUMN ncar_tartozek_id INTEGER GENERATED ALWAYS AS (tartozek_id) VIRTUAL;
-- A quotation found expired while open is "not realised" (2); a sold one is realised (3).
UPDATE params_name SET description = 'Nem realizálódott' WHERE table_id = 'VHC_BID_STATUS' AND lang_id = 1 AND record_id = 2;
UPDATE params_name SET description = 'Realizálódott' WHERE table_id = 'VHC_BID_STATUS' AND lang_id = 1 AND record_id = 3;
UPDATE vhc_bid_status SET code = 'NOT_REALIZED' WHERE id = 2;
UPDATE vhc_bid_status SET code = 'REALIZED' WHERE id = 3;
INSERT INTO params_name (table_id, lang_id, record_id, description)
    SELECT 'VHC_BID_STATUS', 2, 1, 'Open' WHERE NOT EXISTS (SELECT 1 FROM params_name WHERE table_id = 'VHC_BID_STATUS' AND lang_id = 2 AND record_id = 1);
INSERT INTO params_name (table_id, lang_id, record_id, description)
    SELECT 'VHC_BID_STATUS', 2, 2, 'Not realised' WHERE NOT EXISTS (SELECT 1 FROM params_name WHERE table_id = 'VHC_BID_STATUS' AND lang_id = 2 AND record_id = 2);
INSERT INTO params_name (table_id, lang_id, record_id, description)
    SELECT 'VHC_BID_STATUS', 2, 3, 'Realised' WHERE NOT EXISTS (SELECT 1 FROM params_name WHERE table_id = 'VHC_BID_STATUS' AND lang_id = 2 AND record_id = 3);
