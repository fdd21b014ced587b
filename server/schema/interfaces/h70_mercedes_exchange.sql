-- The Mercedes-Benz batch exchanges on the reference server: the makes MERCEDES-BENZ and
-- SMART (made makes of no demo site, so that the sites' make lists stay as they are; a
-- site that sells them gets them in site_brand), site 1's GSSN company, dealer and MRA
-- outlet codes, the CRM, MRA and xPart interfaces offered, the system parameters the CRM
-- import and the GO order status refresh read, and what the stand-in's jobs record (the
-- CRM files imported, the xPart packages received).

INSERT INTO ncar_brand (brand_id, brand) VALUES (42701, 'MERCEDES-BENZ');
INSERT INTO ncar_brand (brand_id, brand) VALUES (42702, 'SMART');

INSERT INTO code_list VALUES ('interface_type', 42701, 'mb_crm_gssn_company', 'Mercedes-Benz GSSN cégazonosító', NULL);
INSERT INTO code_list VALUES ('interface_type', 42702, 'mb_crm_gssn_dealer', 'Mercedes-Benz GSSN dealer azonosító', NULL);
INSERT INTO code_list VALUES ('interface_type', 42703, 'mb_mra_outlet_code', 'Mercedes-Benz MRA outlet kód', NULL);
INSERT INTO site_interface_dealer_code
    (site_interface_dealer_code_id, site_id, brand_id, interface_type_id, dealer_code, is_default) VALUES
    (42701, 1, 42701, 42701, 'GC04711', 'Y'),
    (42702, 1, 42701, 42702, 'GS0012345', 'Y'),
    (42703, 1, 42701, 42703, 'OUT2245', 'Y');

INSERT OR IGNORE INTO installed_interface (name, method) VALUES ('MercedesCrmInterface', '');
INSERT OR IGNORE INTO installed_interface (name, method) VALUES ('MercedesMraInterface', '');
INSERT OR IGNORE INTO installed_interface (name, method) VALUES ('MercedesXpartInterface', '');

INSERT OR IGNORE INTO system_params (param_id, ref_id, code, params_type, num_value, str_value, description) VALUES
    (42701, 100, 'vhc_negotiation_importer_prefix', 'S', NULL, 'MBI', 'Importőri érdeklődések előtagja'),
    (42702, 100, 'crm_vhc_neg_task_type_importer', 'I', 3, NULL, 'Importőri érdeklődés feladattípusa'),
    (42703, 100, 'crm_vhc_neg_task_importer_user_id', 'I', 1, NULL, 'Importőri érdeklődések felelőse'),
    (42704, 100, 'mercedes_go_srsds_gssn_id_prod', 'S', NULL, 'GS0012345', 'GO SRSDS GSSN azonosító (éles)'),
    (42705, 100, 'mercedes_go_srsds_gssn_id_test', 'S', NULL, 'GS0099999', 'GO SRSDS GSSN azonosító (teszt)');

-- One row per CRM file a job imported.
CREATE TABLE mb_crm_import_file (
    id            INTEGER PRIMARY KEY,
    job_id        VARCHAR2(40),
    file_name     VARCHAR2(100) NOT NULL,
    original_name VARCHAR2(260),
    line_count    INTEGER,
    site_id       INTEGER,
    imported      DATE
);

-- One row per xPart package handed to a job.
CREATE TABLE mb_xpart_import_file (
    id        INTEGER PRIMARY KEY,
    job_id    VARCHAR2(40),
    method    VARCHAR2(40) NOT NULL,
    file_name VARCHAR2(260) NOT NULL,
    brand_id  INTEGER,
    site_id   INTEGER,
    imported  DATE
);

-- Each site's GSSN id for the XENTRY workshop interface (its access parameters are the
-- workshop's), and the OneDoc deep links' settings, as the settings dialogs edit them.
INSERT INTO code_list VALUES ('interface_type', 42704, 'mb_xentry', 'Mercedes-Benz XENTRY GSSN azonosító', NULL);
INSERT INTO site_interface_dealer_code
    (site_interface_dealer_code_id, site_id, brand_id, interface_type_id, dealer_code, is_default) VALUES
    (42704, 1, 42701, 42704, 'GS0012345', 'Y');
INSERT OR IGNORE INTO system_params (param_id, ref_id, code, params_type, str_value, description) VALUES
    (42717, 100, 'mercedes_onedoc_base_url', 'S', 'https://onedoc.example.invalid/deeplink', 'OneDoc deeplink cím'),
    (42718, 100, 'mercedes_onedoc_salt', 'S', 'demo-so', 'OneDoc salt'),
    (42719, 100, 'mercedes_onedoc_system_name', 'S', 'QIRO-DMS', 'OneDoc rendszernév'),
    (42720, 100, 'mercedes_onedoc_ek_issuer', 'S', 'demo-kulcs', 'OneDoc külső rendszer kulcs');
