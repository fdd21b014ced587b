-- The rest of what the demo dealership works with: the Ford VISTA order system and the
-- ESBOL fleet contracts, the importer's vehicle functions (locations, the importer's
-- data pages), the importer's Salesforce link, and the makes the program has interfaces
-- for, sold at the main site beside its own.
CREATE TEMP TABLE demo_flag (code VARCHAR2(60) PRIMARY KEY, description VARCHAR2(200));
INSERT INTO demo_flag VALUES
    ('show_VISTA', 'Ford VISTA'), ('active_esbol_interface', 'Ford ESBOL'),
    ('vhc_importer_functions_enabled', 'Importőri járműfunkciók'),
    ('qiroconnect_salesforce_enabled', 'Importőri Salesforce kapcsolat');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, description)
SELECT (SELECT max(param_id) FROM system_params) + row_number() OVER (ORDER BY d.code), 100, d.code, 'F', 'y',
       d.description
  FROM demo_flag d WHERE NOT EXISTS (SELECT 1 FROM system_params p WHERE p.code = d.code);
UPDATE system_params SET flag = 'y' WHERE code IN (SELECT code FROM demo_flag);
UPDATE system_params_brand SET flag = 'y'
 WHERE param_id IN (SELECT p.param_id FROM system_params p, demo_flag d WHERE p.code = d.code);
DROP TABLE demo_flag;

CREATE TEMP TABLE demo_make (brand_id INTEGER PRIMARY KEY, brand VARCHAR2(50));
INSERT INTO demo_make VALUES
    (42711, 'HYUNDAI'), (42712, 'SUZUKI'), (42713, 'PEUGEOT'), (42714, 'CITROEN'), (42715, 'NISSAN'),
    (42716, 'MITSUBISHI'), (42717, 'IVECO'), (42718, 'FIAT'), (42719, 'CHRYSLER'), (42720, 'KAWASAKI'),
    (42721, 'JAGUAR'), (42722, 'LAND ROVER');
INSERT INTO ncar_brand (brand_id, brand)
SELECT m.brand_id, m.brand FROM demo_make m
 WHERE NOT EXISTS (SELECT 1 FROM ncar_brand b WHERE upper(b.brand) = m.brand);
INSERT OR IGNORE INTO site_brand (site_id, brand_id)
SELECT 1, b.brand_id FROM demo_make m, ncar_brand b WHERE upper(b.brand) = m.brand;
DROP TABLE demo_make;
