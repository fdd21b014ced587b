-- The partner register: every column the card reads and writes (the code, global id,
-- mobile, fax, e-mail, VIP, county and title come with the vehicles' schema), the
-- normalised search columns, the partner versions, the tax-number validation, the card's address details,
-- the partner links the search joins, and the rights and system parameters of the
-- register. The normalised columns (nls_*: hungstr, synonym_*: synonym_str) are kept by
-- triggers the server makes at start, when the functions are there.

ALTER TABLE customer ADD COLUMN cus_web_address VARCHAR2(200);
ALTER TABLE customer ADD COLUMN ksh_ico VARCHAR2(30);
ALTER TABLE customer ADD COLUMN person_number VARCHAR2(30);
ALTER TABLE customer ADD COLUMN identity_card_number VARCHAR2(30);
ALTER TABLE customer ADD COLUMN excise_number VARCHAR2(30);
ALTER TABLE customer ADD COLUMN contractor_license_number VARCHAR2(30);
ALTER TABLE customer ADD COLUMN business_license_number VARCHAR2(30);
ALTER TABLE customer ADD COLUMN tax_identification_number VARCHAR2(30);
ALTER TABLE customer ADD COLUMN cus_suffix_id INTEGER;
ALTER TABLE customer ADD COLUMN forename VARCHAR2(60);
ALTER TABLE customer ADD COLUMN surname VARCHAR2(60);
ALTER TABLE customer ADD COLUMN salutation VARCHAR2(100);
ALTER TABLE customer ADD COLUMN mother_name VARCHAR2(100);
ALTER TABLE customer ADD COLUMN birth_name VARCHAR2(100);
ALTER TABLE customer ADD COLUMN birth_place VARCHAR2(60);
ALTER TABLE customer ADD COLUMN birth_date DATE;
ALTER TABLE customer ADD COLUMN birthday_month INTEGER;
ALTER TABLE customer ADD COLUMN birthday_day INTEGER;
ALTER TABLE customer ADD COLUMN nameday_month INTEGER;
ALTER TABLE customer ADD COLUMN nameday_day INTEGER;
ALTER TABLE customer ADD COLUMN cus_gender VARCHAR2(1);
ALTER TABLE customer ADD COLUMN cus_place VARCHAR2(60);
ALTER TABLE customer ADD COLUMN cus_employment VARCHAR2(60);
ALTER TABLE customer ADD COLUMN memo VARCHAR2(4000);
ALTER TABLE customer ADD COLUMN inactive VARCHAR2(1);
ALTER TABLE customer ADD COLUMN bank_accountno VARCHAR2(400);
ALTER TABLE customer ADD COLUMN def_paytype_id INTEGER;
ALTER TABLE customer ADD COLUMN def_deadline NUMBER;
ALTER TABLE customer ADD COLUMN deadline_default VARCHAR2(1);
ALTER TABLE customer ADD COLUMN def_currency INTEGER;
ALTER TABLE customer ADD COLUMN inv_lang_id INTEGER;
ALTER TABLE customer ADD COLUMN def_transit_time NUMBER;
ALTER TABLE customer ADD COLUMN order_dep_unperm VARCHAR2(1);
ALTER TABLE customer ADD COLUMN service_adv_payment_not_req VARCHAR2(1);
ALTER TABLE customer ADD COLUMN gatherer VARCHAR2(1);
ALTER TABLE customer ADD COLUMN shipment_without_price VARCHAR2(1);
ALTER TABLE customer ADD COLUMN credit_monitoring_disabled VARCHAR2(1);
ALTER TABLE customer ADD COLUMN stock_service_credit_disabled VARCHAR2(1);
ALTER TABLE customer ADD COLUMN stock_credit_disabled VARCHAR2(1);
ALTER TABLE customer ADD COLUMN service_credit_disabled VARCHAR2(1);
ALTER TABLE customer ADD COLUMN vehicle_credit_disabled VARCHAR2(1);
ALTER TABLE customer ADD COLUMN stock_service_credit_amount NUMBER;
ALTER TABLE customer ADD COLUMN store_credit NUMBER;
ALTER TABLE customer ADD COLUMN service_credit NUMBER;
ALTER TABLE customer ADD COLUMN auto_credit NUMBER;
ALTER TABLE customer ADD COLUMN cupid_id VARCHAR2(30);
ALTER TABLE customer ADD COLUMN fleet_customer VARCHAR2(1);
ALTER TABLE customer ADD COLUMN fleet_code VARCHAR2(30);
ALTER TABLE customer ADD COLUMN driving_licence_number VARCHAR2(30);
ALTER TABLE customer ADD COLUMN driving_licence_issued_by VARCHAR2(100);
ALTER TABLE customer ADD COLUMN driving_licence_issue_date DATE;
ALTER TABLE customer ADD COLUMN driving_licence_validity_date DATE;
ALTER TABLE customer ADD COLUMN approach_id INTEGER;
ALTER TABLE customer ADD COLUMN cus_origin_type_id INTEGER;
ALTER TABLE customer ADD COLUMN cus_origin_reason_id INTEGER;
ALTER TABLE customer ADD COLUMN cus_site_code VARCHAR2(10);
ALTER TABLE customer ADD COLUMN problematic_flag VARCHAR2(1);
ALTER TABLE customer ADD COLUMN moved_flag VARCHAR2(1);
ALTER TABLE customer ADD COLUMN dead_flag VARCHAR2(1);
ALTER TABLE customer ADD COLUMN pdp_statement_exists VARCHAR2(1);
ALTER TABLE customer ADD COLUMN pdp_enable_data_transmission VARCHAR2(1);
ALTER TABLE customer ADD COLUMN pdp_marketing_postal VARCHAR2(1);
ALTER TABLE customer ADD COLUMN pdp_marketing_email VARCHAR2(1);
ALTER TABLE customer ADD COLUMN pdp_marketing_phone VARCHAR2(1);
ALTER TABLE customer ADD COLUMN pdp_marketing_fax VARCHAR2(1);
ALTER TABLE customer ADD COLUMN pdp_marketing_ziz VARCHAR2(1);
ALTER TABLE customer ADD COLUMN pdp_marketing_social VARCHAR2(1);
ALTER TABLE customer ADD COLUMN pdp_non_marketing_postal VARCHAR2(1);
ALTER TABLE customer ADD COLUMN pdp_non_marketing_email VARCHAR2(1);
ALTER TABLE customer ADD COLUMN pdp_non_marketing_phone VARCHAR2(1);
ALTER TABLE customer ADD COLUMN pdp_non_marketing_fax VARCHAR2(1);
ALTER TABLE customer ADD COLUMN pdp_non_marketing_ziz VARCHAR2(1);
ALTER TABLE customer ADD COLUMN pdp_non_marketing_social VARCHAR2(1);
ALTER TABLE customer ADD COLUMN pdp_licence_begin_date DATE;
ALTER TABLE customer ADD COLUMN pdp_licence_end_date DATE;
ALTER TABLE customer ADD COLUMN pdp_licence_revocation_date DATE;
ALTER TABLE customer ADD COLUMN inv_transmission_type VARCHAR2(30);
ALTER TABLE customer ADD COLUMN shipment_file_format_id VARCHAR2(30);
ALTER TABLE customer ADD COLUMN auto_shipment VARCHAR2(1);
ALTER TABLE customer ADD COLUMN invoice_file_format_id VARCHAR2(100);
ALTER TABLE customer ADD COLUMN record_create_date DATE;
ALTER TABLE customer ADD COLUMN record_create_user_name VARCHAR2(100);
ALTER TABLE customer ADD COLUMN record_create_site_code VARCHAR2(10);
ALTER TABLE customer ADD COLUMN record_modify_date DATE;
ALTER TABLE customer ADD COLUMN record_modify_user_name VARCHAR2(100);
ALTER TABLE customer ADD COLUMN record_modify_site_code VARCHAR2(10);
-- 'y' while the record is the placeholder of a new partner that has not been saved.
ALTER TABLE customer ADD COLUMN empty_record VARCHAR2(1);
ALTER TABLE customer ADD COLUMN nls_name VARCHAR2(200);
ALTER TABLE customer ADD COLUMN nls_surname VARCHAR2(100);
ALTER TABLE customer ADD COLUMN nls_forename VARCHAR2(100);
ALTER TABLE customer ADD COLUMN nls_cuscode VARCHAR2(60);
ALTER TABLE customer ADD COLUMN synonym_name VARCHAR2(200);
ALTER TABLE customer ADD COLUMN synonym_surname VARCHAR2(100);
ALTER TABLE customer ADD COLUMN synonym_forename VARCHAR2(100);
ALTER TABLE customer ADD COLUMN synonym_cus_cessnum VARCHAR2(30);
ALTER TABLE customer ADD COLUMN synonym_cus_eu_cessnum VARCHAR2(30);
ALTER TABLE customer ADD COLUMN synonym_ksh_ico VARCHAR2(30);
ALTER TABLE customer ADD COLUMN synonym_person_number VARCHAR2(30);
ALTER TABLE customer ADD COLUMN synonym_identity_card_number VARCHAR2(30);
CREATE INDEX customer_nls_name ON customer (nls_name);
CREATE INDEX customer_cessnum ON customer (cus_cessnum);

-- The partner's versions: a new one whenever a versioned column changes.
CREATE TABLE cus_history (
    cus_version_id           INTEGER PRIMARY KEY,
    cus_id                   INTEGER NOT NULL,
    cus_h_name               VARCHAR2(200),
    cus_h_postcode           VARCHAR2(10),
    cus_h_city               VARCHAR2(60),
    cus_h_address            VARCHAR2(200),
    cus_h_cessnum            VARCHAR2(30),
    cus_h_eu_cessnum         VARCHAR2(30),
    third_country_tax_number VARCHAR2(30),
    ksh_ico                  VARCHAR2(30),
    person_number            VARCHAR2(30),
    country_code_id          INTEGER,
    county_id                INTEGER,
    cush_bank_accountno      VARCHAR2(400),
    cus_title_id             INTEGER,
    cus_suffix_id            INTEGER,
    tax_stock_place          VARCHAR2(30),
    site_code                VARCHAR2(10),
    nls_name                 VARCHAR2(200),
    invoice_file_format_id   VARCHAR2(100),
    cus_origin_type_id       INTEGER,
    cus_origin_reason_id     INTEGER,
    valid_from               DATE,
    valid_to                 DATE
);
CREATE INDEX cus_history_cus ON cus_history (cus_id);

-- Further addresses of a version (cus_id holds the version id).
CREATE TABLE cus_address (
    cus_address_id       INTEGER PRIMARY KEY,
    cus_id               INTEGER NOT NULL,
    cus_name             VARCHAR2(200),
    cus_postcode         VARCHAR2(10),
    cus_city             VARCHAR2(60),
    cus_address          VARCHAR2(200),
    memo                 VARCHAR2(400),
    country_code_id      INTEGER,
    county_id            INTEGER,
    cus_address_type_id  INTEGER
);

-- The structured address of a version.
CREATE TABLE cus_address_details (
    cus_version_id            INTEGER PRIMARY KEY,
    addr_district             VARCHAR2(60),
    addr_street_name          VARCHAR2(100),
    addr_cus_address_kind     VARCHAR2(30),
    addr_building_number      VARCHAR2(20),
    addr_building_name        VARCHAR2(60),
    addr_stairway             VARCHAR2(20),
    addr_floor                VARCHAR2(20),
    addr_door                 VARCHAR2(20),
    addr_topographical_number VARCHAR2(30)
);

-- Online tax-number validation of a partner: its latest validation record.
ALTER TABLE customer_validation ADD COLUMN approval_date DATE;
ALTER TABLE customer_validation ADD COLUMN approval_user_id INTEGER;
ALTER TABLE customer_validation ADD COLUMN approval_user_name VARCHAR2(100);
CREATE VIEW customer_validation_tax_number AS
    SELECT v.validation_id AS id, v.cus_id, v.validation_status_id, v.validation_date, v.validation_result,
           v.approval_date, v.approval_user_id, v.approval_user_name, v.manual_flag
      FROM customer_validation v
     WHERE v.validation_id = (SELECT max(v2.validation_id) FROM customer_validation v2 WHERE v2.cus_id = v.cus_id);

-- Links between partners (contacts), managers and activities the criteria join.
CREATE TABLE cus_tree (
    id                  INTEGER PRIMARY KEY,
    cus_contact_type_id INTEGER,
    cus_1               INTEGER NOT NULL,
    cus_2               INTEGER NOT NULL,
    postal_contact_type VARCHAR2(1),
    deleted             VARCHAR2(1),
    default_flag        VARCHAR2(1)
);
CREATE TABLE customer_manager (
    id          INTEGER PRIMARY KEY,
    cus_id      INTEGER NOT NULL,
    custype_id  INTEGER,
    cus_link_id INTEGER,
    deleted     VARCHAR2(1)
);
CREATE TABLE link_activity (
    id          INTEGER PRIMARY KEY,
    cus_id      INTEGER NOT NULL,
    activity_id INTEGER NOT NULL,
    deleted     VARCHAR2(1)
);

-- The debit figures of partners as the finance back end reports them.
CREATE TABLE customer_debit (
    cus_id               INTEGER PRIMARY KEY,
    total_debit_amount   NUMBER,
    expired_debit_amount NUMBER,
    num_of_days_expired  INTEGER
);

-- Titles and name suffixes (kind 'T' title, 'S' suffix); names in params_name.
CREATE TABLE cus_title (
    cus_title_id   INTEGER PRIMARY KEY,
    cus_title_type VARCHAR2(1),
    deleted        VARCHAR2(1)
);
INSERT INTO cus_title VALUES (1, 'T', NULL);
INSERT INTO cus_title VALUES (2, 'T', NULL);
INSERT INTO cus_title VALUES (3, 'S', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('CUS_TITLE', 1, 1, 'Dr.'),
    ('CUS_TITLE', 1, 2, 'Ifj.'),
    ('CUS_TITLE', 1, 3, 'PhD'),
    ('COUNTY', 1, 1, 'Budapest'),
    ('COUNTY', 1, 2, 'Győr-Moson-Sopron'),
    ('COUNTY', 1, 3, 'Pest');

-- The register's rights; the administrator holds them.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('customer_editing', 'Partnerek szerkesztése');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('customer_deleting', 'Partnerek törlése');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('customer_code_edit', 'Partnerkód szerkesztése');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('customer_ident_edit', 'Partner azonosítók szerkesztése');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('customer_paytype_change', 'Partner fizetési mód módosítása');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('cust_credit', 'Hitelkeret beállítása');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('cust_credit_view', 'Hitelkeret megtekintése');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('customer_credit_lim_override', 'Hitelkeret túllépése');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('cus_gdpr_basic_doc_data_read', 'Partner alap adatai');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('cus_gdpr_sales_contact_read', 'Partner elérhetőségei');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('cus_gdpr_contract_data_read', 'Partner szerződéses adatai');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('cus_gdpr_prop_sale_data_read', 'Partner személyes adatai');
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('cus_gdpr_drv_lic_data_read', 'Partner vezetői engedélye');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code)
SELECT 1, function_code FROM zsm_function
 WHERE function_code IN ('customer_editing', 'customer_deleting', 'customer_code_edit', 'customer_ident_edit',
                         'customer_paytype_change', 'cust_credit', 'cust_credit_view',
                         'customer_credit_lim_override', 'cus_gdpr_basic_doc_data_read',
                         'cus_gdpr_sales_contact_read', 'cus_gdpr_contract_data_read',
                         'cus_gdpr_prop_sale_data_read', 'cus_gdpr_drv_lic_data_read');

-- The register's system parameters (ids 5101 on; those another file made stay as they are).
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
SELECT 5100 + p.n, 100, p.code, p.kind, p.flag, p.num, p.str, p.descr
  FROM (SELECT 1 n, 'cus_code_char' code, 'S' kind, NULL flag, NULL num, ' - ' str, 'Partnerkód elválasztó' descr
        UNION ALL SELECT 2, 'customer_fastsearch', 'F', 'y', NULL, NULL, 'Partner gyorskeresés'
        UNION ALL SELECT 3, 'auto_cussearch_char', 'N', NULL, 3, NULL, 'Gyorskeresés minimális hossza'
        UNION ALL SELECT 4, 'auto_cuscode', 'F', NULL, NULL, NULL, 'Automatikus partnerkód'
        UNION ALL SELECT 5, 'customer_validation_on_select', 'F', NULL, NULL, NULL, 'Partner validálása választáskor'
        UNION ALL SELECT 6, 'insert_customer_enabled_only_after_search', 'F', NULL, NULL, NULL, 'Új partner csak keresés után'
        UNION ALL SELECT 7, 'customer_visible_frames_finance', 'F', 'y', NULL, NULL, 'Partner: pénzügyi adatok'
        UNION ALL SELECT 8, 'customer_visible_frames_others', 'F', 'y', NULL, NULL, 'Partner: egyéb adatok'
        UNION ALL SELECT 9, 'customer_visible_frames_memo', 'F', 'y', NULL, NULL, 'Partner: megjegyzés'
        UNION ALL SELECT 10, 'expiried_debit_warning', 'F', 'y', NULL, NULL, 'Lejárt tartozás figyelés'
        UNION ALL SELECT 11, 'expiried_debit_prohibit', 'N', NULL, 60, NULL, 'Lejárt tartozás tiltás (nap)'
        UNION ALL SELECT 12, 'vehicle_credit_monitoring_enabled', 'F', 'y', NULL, NULL, 'Jármű hitelkeret figyelés'
        UNION ALL SELECT 13, 'stock_credit_monitoring_enabled', 'F', 'y', NULL, NULL, 'Raktári hitelkeret figyelés'
        UNION ALL SELECT 14, 'service_credit_monitoring_enabled', 'F', 'y', NULL, NULL, 'Szerviz hitelkeret figyelés'
        UNION ALL SELECT 15, 'stock_service_credit_monitoring_enabled', 'F', 'y', NULL, NULL, 'Raktár/Szerviz hitelkeret figyelés'
        UNION ALL SELECT 16, 'credit_over_limit_permit_only_cash_payment', 'F', NULL, NULL, NULL, 'Hitelkeret felett csak készpénz'
        UNION ALL SELECT 17, 'credit_over_limit_sales_order_not_permitted', 'F', NULL, NULL, NULL, 'Hitelkeret felett rendelés tiltott'
        UNION ALL SELECT 18, 'cus_required_field_cus_city', 'N', NULL, 3, NULL, 'Kötelező mező: város'
        UNION ALL SELECT 19, 'cus_required_field_cus_postcode', 'N', NULL, 2, NULL, 'Kötelező mező: irányítószám'
        UNION ALL SELECT 20, 'cus_default_text_if_data_not_provided', 'S', NULL, NULL, 'NINCS', 'Nem megadott adat jelölése'
        UNION ALL SELECT 21, 'cus_only_one_mobil', 'F', 'y', NULL, NULL, 'Csak egy mobilszám'
        UNION ALL SELECT 22, 'cus_partner_unique_ksh_ico', 'F', NULL, NULL, NULL, 'Egyedi cégjegyzékszám'
        UNION ALL SELECT 23, 'SYSTEM_TYPE', 'N', NULL, 1, NULL, 'Rendszer típusa') p
 WHERE NOT EXISTS (SELECT 1 FROM system_params s WHERE s.code = p.code);
