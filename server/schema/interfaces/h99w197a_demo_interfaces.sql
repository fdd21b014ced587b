-- The demo dealership works with the interfaces the reference server stands in for, so
-- that a user who starts the demo meets their menus and pages: the importer connection,
-- the Ford Sprint parts exchange and parts catalogue (eCAT), the Hyundai CRM, VOLM, WLTP,
-- the mailed reports, and the Mercedes-Benz and smart makes (GO, XENTRY, OneDoc) and Volvo
-- beside Ford and Kia at the main site, each with the site's own dealer codes.
CREATE TEMP TABLE demo_flag (code VARCHAR2(60) PRIMARY KEY, description VARCHAR2(200));
INSERT INTO demo_flag VALUES
    ('qiroconnect_enabled', 'Importőri kapcsolat'), ('use_sprint_order', 'Ford Sprint rendelés'),
    ('hyundai_siebel_crm_enabled', 'Hyundai Siebel CRM'), ('working_shift_enabled', 'Műszakok');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, description)
SELECT (SELECT max(param_id) FROM system_params) + row_number() OVER (ORDER BY d.code), 100, d.code, 'F', 'y',
       d.description
  FROM demo_flag d WHERE NOT EXISTS (SELECT 1 FROM system_params p WHERE p.code = d.code);
UPDATE system_params SET flag = 'y' WHERE code IN (SELECT code FROM demo_flag);
DROP TABLE demo_flag;

INSERT OR IGNORE INTO installed_interface (name) VALUES
    ('Sprint'), ('MercedesGoInterface'), ('MercedesXentryDmsInterface'), ('MercedesOneDocInterface'),
    ('nissan_prism_interface'), ('hyundai_siebel_crm_interface'), ('VolmInterface'), ('ford_wltp_interface'),
    ('reports_interface'), ('SupplierInvoicesInterface'), ('ECATInterface');

CREATE TEMP TABLE demo_make (brand_id INTEGER PRIMARY KEY, brand VARCHAR2(50), dealercode VARCHAR2(10));
INSERT INTO demo_make VALUES (42703, 'VOLVO', 'V41921');
INSERT INTO ncar_brand (brand_id, brand)
SELECT m.brand_id, m.brand FROM demo_make m
 WHERE NOT EXISTS (SELECT 1 FROM ncar_brand b WHERE upper(b.brand) = m.brand);

-- The main site sells and services Mercedes-Benz, smart and Volvo too, with the dealer
-- codes the makes gave it; the second site's Kia workshop has a code of its own.
INSERT OR IGNORE INTO site_brand (site_id, brand_id, dealercode, self_dealer_code_suffix, main_dealercode,
                                  dealer_country_code, main_dealer_country_code)
VALUES (1, 42701, 'GC04711', 'A', 'GC04700', 'HU', 'HU'),
       (1, 42702, 'GS00123', 'A', 'GS00100', 'HU', 'HU');
INSERT OR IGNORE INTO site_brand (site_id, brand_id, dealercode, dealer_country_code, main_dealer_country_code)
SELECT 1, b.brand_id, m.dealercode, 'HU', 'HU' FROM demo_make m, ncar_brand b WHERE upper(b.brand) = m.brand;
DROP TABLE demo_make;
UPDATE site_brand SET dealercode = 'K0211', main_dealercode = 'K0001', dealer_country_code = 'HU',
                      main_dealer_country_code = 'HU'
WHERE site_id = 2 AND brand_id = 2 AND dealercode IS NULL;

-- The sites' own dealer codes, which the warranty exports send.
UPDATE site SET self_dealer_code = 'H1234', self_dealer_code_suffix = 'A', dealer_country_isocode = 'HU',
                main_dealer_country_isocode = 'HU'
WHERE site_id = 1 AND self_dealer_code IS NULL;
UPDATE site SET self_dealer_code = 'H1235', self_dealer_code_suffix = 'B', dealer_country_isocode = 'HU',
                main_dealer_country_isocode = 'HU'
WHERE site_id = 2 AND self_dealer_code IS NULL;
