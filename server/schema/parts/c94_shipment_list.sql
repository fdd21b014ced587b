-- The delivery-note list: a cancelled note and the note that cancels it name each other.
ALTER TABLE shipment_head ADD COLUMN shipment_st_id INTEGER;
ALTER TABLE shipment_head ADD COLUMN shipment_std_id INTEGER;
ALTER TABLE shipment_head ADD COLUMN wkf_product_line VARCHAR2(120);
-- When a delivery note went to the dealer that receives this importer's notes.
ALTER TABLE shipment_head ADD COLUMN plv_sent_date DATE;
-- The dealer's partner (none in the demo installation).
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT (SELECT COALESCE(MAX(param_id), 0) FROM system_params) + 1, 100, 'PEL_PLV_customer', 'N', NULL, NULL, NULL,
       'A szállítóleveleket fogadó dealer partnere'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'PEL_PLV_customer');
