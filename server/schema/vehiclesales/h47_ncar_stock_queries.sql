-- The showroom status of the manufacturer's vehicles and the showroom's limit; the demo's
-- financed vehicles are those bought on a financing type and not yet cleared.
INSERT INTO factory_status (factory_status_id, factory_status_code) VALUES (20061, 'SHOWROOM');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES ('FACTORY_STATUS', 1, 20061, 'Bemutatóterem');
INSERT INTO system_params (ref_id, code, params_type, num_value, description)
SELECT 100, 'showroom_limit', 'N', 15000000, 'Bemutatóterem keret'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'showroom_limit');
