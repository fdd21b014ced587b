-- Sites with their makes, dealer codes and tax-return contacts, the makes register's
-- columns, dated settings, phone kinds and numbers, kinds of public place and the
-- note templates.

-- Rights of these registers; the administrator holds them all.
INSERT INTO zsm_function (function_code, description) VALUES ('site_view', 'Telephelyek megtekintése');
INSERT INTO zsm_function (function_code, description) VALUES ('site_edit', 'Telephelyek szerkesztése');
INSERT INTO zsm_function (function_code, description) VALUES ('car_params_view', 'Gépjármű törzsadatok megtekintése');
INSERT INTO zsm_function (function_code, description) VALUES ('car_params', 'Gépjármű törzsadatok szerkesztése');
INSERT INTO zsm_function (function_code, description) VALUES ('service_params_view', 'Szerviz törzsadatok megtekintése');
INSERT INTO zsm_function (function_code, description) VALUES ('service_params', 'Szerviz törzsadatok szerkesztése');
INSERT INTO zsm_function (function_code, description) VALUES ('transmitter_type', 'Időszakos beállítások szerkesztése');
INSERT INTO zsm_function (function_code, description) VALUES ('cash_basis', 'Pénzforgalmi áfa beállítása');
INSERT INTO zsm_function (function_code, description) VALUES ('modify_system_brand', 'Telephely márkáinak módosítása');
INSERT INTO zsm_function (function_code, description) VALUES ('ziz_edit_msg_text', 'Üzenet szövegének szerkesztése');
INSERT INTO zsm_user_right (user_id, function_code)
SELECT 1, function_code FROM zsm_function
 WHERE function_code IN ('site_view', 'site_edit', 'car_params_view', 'car_params', 'service_params_view',
                         'service_params', 'transmitter_type', 'cash_basis', 'modify_system_brand',
                         'ziz_edit_msg_text');

-- The site table keeps the names the start-up data reads (code, city, email,
-- tax_number, billing_*); the site register's list gives them the names its editor uses.
ALTER TABLE site ADD COLUMN guid VARCHAR2(40);
ALTER TABLE site ADD COLUMN addr_district VARCHAR2(40);
ALTER TABLE site ADD COLUMN addr_street_name VARCHAR2(255);
ALTER TABLE site ADD COLUMN addr_cus_address_kind_id INTEGER;
ALTER TABLE site ADD COLUMN addr_building_number VARCHAR2(50);
ALTER TABLE site ADD COLUMN addr_building_name VARCHAR2(255);
ALTER TABLE site ADD COLUMN addr_stairway VARCHAR2(1024);
ALTER TABLE site ADD COLUMN addr_floor VARCHAR2(1024);
ALTER TABLE site ADD COLUMN addr_door VARCHAR2(1024);
ALTER TABLE site ADD COLUMN addr_topographical_number VARCHAR2(1024);
ALTER TABLE site ADD COLUMN group_tax_number VARCHAR2(40);
ALTER TABLE site ADD COLUMN group_tax_representative VARCHAR2(1);
ALTER TABLE site ADD COLUMN opening_hours VARCHAR2(40);
ALTER TABLE site ADD COLUMN excise_number VARCHAR2(40);
ALTER TABLE site ADD COLUMN corporate_registration_number VARCHAR2(40);
ALTER TABLE site ADD COLUMN billing_name VARCHAR2(60);
ALTER TABLE site ADD COLUMN billing_postcode VARCHAR2(10);
ALTER TABLE site ADD COLUMN billing_city VARCHAR2(60);
ALTER TABLE site ADD COLUMN billing_address VARCHAR2(60);
ALTER TABLE site ADD COLUMN billing_phone VARCHAR2(60);
ALTER TABLE site ADD COLUMN memo VARCHAR2(1024);
ALTER TABLE site ADD COLUMN dealer_country_isocode VARCHAR2(10);
ALTER TABLE site ADD COLUMN main_dealer_country_isocode VARCHAR2(10);
ALTER TABLE site ADD COLUMN sprint_main_site_code VARCHAR2(10);
ALTER TABLE site ADD COLUMN central_flag VARCHAR2(1);
ALTER TABLE site ADD COLUMN only_authority VARCHAR2(1);
ALTER TABLE site ADD COLUMN hospice_centrum VARCHAR2(1);
ALTER TABLE site ADD COLUMN dms_not_exists VARCHAR2(1);
UPDATE site SET guid = '3b7a3c10-5a52-4c1e-9d0a-00000000000' || site_id, billing_name = name, billing_postcode = postcode,
                billing_city = city, billing_address = address, billing_phone = phone, opening_hours = 'H-P 7:00-17:00',
                corporate_registration_number = '01-09-123456', dealer_country_isocode = 'HU';
UPDATE site SET central_flag = 'y' WHERE site_id = 1;

-- The makes of a site with their dealer codes.
ALTER TABLE site_brand ADD COLUMN dealercode VARCHAR2(10);
ALTER TABLE site_brand ADD COLUMN self_dealer_code_suffix VARCHAR2(10);
ALTER TABLE site_brand ADD COLUMN main_dealercode VARCHAR2(10);
ALTER TABLE site_brand ADD COLUMN main_dealer_code_suffix VARCHAR2(10);
ALTER TABLE site_brand ADD COLUMN min_ord INTEGER;
ALTER TABLE site_brand ADD COLUMN max_ord INTEGER;
ALTER TABLE site_brand ADD COLUMN last_rapid_ip_order_number VARCHAR2(5);
ALTER TABLE site_brand ADD COLUMN rapid_refnumber INTEGER;
ALTER TABLE site_brand ADD COLUMN react_refnumber INTEGER;
ALTER TABLE site_brand ADD COLUMN ford_iln VARCHAR2(13);
UPDATE site_brand SET dealercode = 'H1234', main_dealercode = 'H0001', min_ord = 1000, max_ord = 1999,
                      ford_iln = '5990001234567'
 WHERE site_id = 1 AND brand_id = 1;
UPDATE site_brand SET dealercode = 'K0210', main_dealercode = 'K0001' WHERE site_id = 1 AND brand_id = 2;

-- One row of tax-return contact data per site.
CREATE TABLE site_contact_data (
    site_id                       INTEGER PRIMARY KEY,
    site_contact_firstname        VARCHAR2(40),
    site_contact_surname          VARCHAR2(255),
    site_contact_phone            VARCHAR2(255),
    site_representative_firstname VARCHAR2(50),
    site_representative_surname   VARCHAR2(255),
    site_representative_relation  VARCHAR2(255),
    site_office_mailbox           VARCHAR2(255),
    site_mailbox                  VARCHAR2(1024),
    site_activity_code            VARCHAR2(1024),
    site_tax_office               VARCHAR2(1024),
    site_tax_office_department    VARCHAR2(1024),
    site_signatory_code           VARCHAR2(1024),
    site_signatory_type           VARCHAR2(1024),
    site_signatory_number         VARCHAR2(1024),
    site_signatory_firstname      VARCHAR2(1024),
    site_signatory_surname        VARCHAR2(1024),
    site_signatory_company        VARCHAR2(1024),
    site_signatory_birthday       DATE,
    site_signatory_ksh_number     VARCHAR2(1024)
);
INSERT INTO site_contact_data (site_id, site_contact_firstname, site_contact_surname, site_contact_phone,
                               site_representative_firstname, site_representative_surname,
                               site_representative_relation, site_mailbox, site_activity_code, site_tax_office)
VALUES (1, 'Éva', 'Tóth', '+36 1 555 0101', 'Gábor', 'Szabó', 'ügyvezető', 'info@demo.example', '4511', '2041');

-- Interface-specific dealer codes of a site and make.
CREATE TABLE site_interface_dealer_code (
    site_interface_dealer_code_id INTEGER PRIMARY KEY,
    site_id           INTEGER NOT NULL,
    brand_id          INTEGER NOT NULL,
    interface_type_id INTEGER NOT NULL,
    dealer_code       VARCHAR2(10),
    dealer_suffix     VARCHAR2(50),
    dealer_iso_code   VARCHAR2(10),
    is_default        VARCHAR2(1),
    UNIQUE (site_id, brand_id, interface_type_id)
);
INSERT INTO code_list VALUES ('interface_type', 32, 'APPKEY', 'Gyártói webszolgáltatás', NULL);
INSERT INTO site_interface_dealer_code VALUES (1, 1, 1, 2, 'H1234', 'A', 'HU', 'Y');

-- Makes: the register's columns beyond the name.
ALTER TABLE ncar_brand ADD COLUMN memo VARCHAR2(1000);
ALTER TABLE ncar_brand ADD COLUMN default_type VARCHAR2(1);
ALTER TABLE ncar_brand ADD COLUMN system_type VARCHAR2(10);
ALTER TABLE ncar_brand ADD COLUMN def_neto VARCHAR2(10);
ALTER TABLE ncar_brand ADD COLUMN arrest_kezel VARCHAR2(1);
ALTER TABLE ncar_brand ADD COLUMN use_fin VARCHAR2(1);
ALTER TABLE ncar_brand ADD COLUMN from_service VARCHAR2(10);
ALTER TABLE ncar_brand ADD COLUMN projectguid VARCHAR2(40);
ALTER TABLE ncar_brand ADD COLUMN starttime DATE;
ALTER TABLE ncar_brand ADD COLUMN endtime DATE;
ALTER TABLE ncar_brand ADD COLUMN timescale INTEGER;
ALTER TABLE ncar_brand ADD COLUMN refresh_time INTEGER;
ALTER TABLE ncar_brand ADD COLUMN worktimecolor INTEGER;
ALTER TABLE ncar_brand ADD COLUMN worktime_all_color INTEGER;
ALTER TABLE ncar_brand ADD COLUMN advanced_color INTEGER;
ALTER TABLE ncar_brand ADD COLUMN wkf_ordered_color INTEGER;
ALTER TABLE ncar_brand ADD COLUMN wkf_in_work_color INTEGER;
ALTER TABLE ncar_brand ADD COLUMN wkf_closed_color INTEGER;
ALTER TABLE ncar_brand ADD COLUMN wkf_invoiced_color INTEGER;
ALTER TABLE ncar_brand ADD COLUMN picked_color INTEGER;
ALTER TABLE ncar_brand ADD COLUMN work_started_color INTEGER;
ALTER TABLE ncar_brand ADD COLUMN work_suspensed_color INTEGER;
ALTER TABLE ncar_brand ADD COLUMN work_deleted_color INTEGER;
ALTER TABLE ncar_brand ADD COLUMN work_web_color INTEGER;
ALTER TABLE ncar_brand ADD COLUMN task_plan_color INTEGER;
ALTER TABLE ncar_brand ADD COLUMN task_fact_color INTEGER;
ALTER TABLE ncar_brand ADD COLUMN task_deleted_color INTEGER;
UPDATE ncar_brand SET system_type = 'Y', default_type = 'Y', use_fin = 'y', memo = 'Fő márka' WHERE brand_id = 1;
UPDATE ncar_brand SET system_type = 'Y' WHERE brand_id = 2;

-- Dated settings: a series of entries per table, record and data type.
CREATE TABLE versioned_data (
    versioned_data_id INTEGER PRIMARY KEY,
    table_id     VARCHAR2(30),
    record_id    INTEGER,
    data_type_id INTEGER NOT NULL,
    data_value   VARCHAR2(1),
    valid_from   DATE NOT NULL,
    valid_to     DATE,
    usr_id       INTEGER,
    cre_date     DATE
);
INSERT INTO params_name VALUES ('VERSIONED_DATA_TYPE', 1, 1, NULL, 'Pénzforgalmi áfa', NULL);
INSERT INTO params_name VALUES ('VERSIONED_DATA_TYPE', 1, 2, NULL, 'KATA adózás', NULL);
INSERT INTO params_name VALUES ('VERSIONED_DATA_TYPE', 1, 5, NULL, 'Tételes ÁFA bevallás határa', NULL);
INSERT INTO versioned_data VALUES (1, 'SITE', 1, 1, 'y', '2024-01-01 00:00:00', '2024-12-31 00:00:00', 2,
                                   '2023-12-15 10:00:00');
INSERT INTO versioned_data VALUES (2, 'SITE', 1, 1, NULL, '2025-01-01 00:00:00', NULL, 2, '2024-12-20 09:30:00');

-- Phone kinds and the phone numbers of partners and contact persons.
CREATE TABLE cus_phone_type (
    cus_phone_type_id INTEGER PRIMARY KEY,
    description       VARCHAR2(40),
    memo              VARCHAR2(1000),
    deleted           VARCHAR2(1)
);
INSERT INTO cus_phone_type VALUES (1, 'Telefon', 'vezetékes', NULL);
INSERT INTO cus_phone_type VALUES (2, 'Fax', NULL, NULL);
INSERT INTO cus_phone_type VALUES (3, 'Mobil', NULL, NULL);
INSERT INTO cus_phone_type VALUES (4, 'Munkahelyi', 'mellék is', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
SELECT 'CUS_PHONE_TYPE', 1, cus_phone_type_id, description, memo FROM cus_phone_type;
INSERT INTO params_name VALUES ('CUS_PHONE_TYPE', 2, 1, NULL, 'Phone', 'landline');
INSERT INTO params_name VALUES ('CUS_PHONE_TYPE', 2, 3, NULL, 'Mobile', NULL);

CREATE TABLE cus_phone (
    cus_phone_id      INTEGER PRIMARY KEY,
    phone             VARCHAR2(40) NOT NULL,
    cus_phone_type_id INTEGER NOT NULL,
    default_rec       VARCHAR2(1),
    deleted           VARCHAR2(1),
    cus_id            INTEGER,
    cus_link_id       INTEGER
);
INSERT INTO cus_phone VALUES (1, '+36 1 555 1234', 1, 'Y', NULL, 1, NULL);
INSERT INTO cus_phone VALUES (2, '+36 30 555 4321', 3, 'Y', NULL, 1, NULL);
INSERT INTO cus_phone VALUES (3, '+36 20 555 9876', 3, NULL, NULL, 1, NULL);
INSERT INTO cus_phone VALUES (4, '+36 1 555 2000', 1, 'Y', NULL, 2, NULL);
INSERT INTO cus_phone VALUES (5, '+36 70 555 1100', 3, 'Y', NULL, NULL, 11);

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (5204, 100, 'cus_partner_address_fields_separated', 'F', 'y', NULL, NULL, 'Címek tagolt rögzítése'),
    (5206, 100, 'customer_excise_number_enabled', 'F', 'y', NULL, NULL, 'Jövedéki engedélyszám'),
    (5207, 100, 'customer_group_tax_number_enabled', 'F', 'y', NULL, NULL, 'Csoportos adószám'),
    (5208, 100, 'use_sprint_order', 'F', NULL, NULL, NULL, 'Sprint rendelés'),
    (5209, 100, 'project_exists', 'F', NULL, NULL, NULL, 'Projektek használata');

-- Kinds of public place, per country.
CREATE TABLE cus_address_kind (
    cus_address_kind_id INTEGER PRIMARY KEY,
    country_code_id     INTEGER NOT NULL,
    system_default      VARCHAR2(1),
    deleted             VARCHAR2(1)
);
INSERT INTO cus_address_kind VALUES (1, 1, 'y', NULL);
INSERT INTO cus_address_kind VALUES (2, 1, NULL, NULL);
INSERT INTO cus_address_kind VALUES (3, 1, NULL, NULL);
INSERT INTO cus_address_kind VALUES (4, 1, NULL, NULL);
INSERT INTO cus_address_kind VALUES (5, 2, NULL, NULL);
INSERT INTO params_name VALUES ('CUS_ADDRESS_KIND', 1, 1, NULL, 'utca', NULL);
INSERT INTO params_name VALUES ('CUS_ADDRESS_KIND', 1, 2, NULL, 'út', NULL);
INSERT INTO params_name VALUES ('CUS_ADDRESS_KIND', 1, 3, NULL, 'tér', NULL);
INSERT INTO params_name VALUES ('CUS_ADDRESS_KIND', 1, 4, NULL, 'körút', 'nagyvárosi körutak');
INSERT INTO params_name VALUES ('CUS_ADDRESS_KIND', 1, 5, NULL, 'Straße', NULL);

-- Note templates per document group (3 invoices, 6 repair orders, 15 messages).
CREATE TABLE memo_strings (
    id              INTEGER PRIMARY KEY,
    prefix_group_id INTEGER NOT NULL,
    memo            VARCHAR2(4000),
    deleted         VARCHAR2(1)
);
INSERT INTO memo_strings VALUES (1, 6, 'Az ügyfél a cserélt alkatrészeket nem kérte vissza.', NULL);
INSERT INTO memo_strings VALUES (2, 6, 'Következő szerviz esedékes 15 000 km vagy 1 év múlva.', NULL);
INSERT INTO memo_strings VALUES (3, 6, 'Gumiabroncsok tárolása a telephelyen.', 'y');
INSERT INTO memo_strings VALUES (4, 3, 'Köszönjük, hogy minket választott!', NULL);
INSERT INTO memo_strings VALUES (5, 15, 'Gépjárműve elkészült, munkaidőben átvehető.', NULL);
INSERT INTO memo_strings VALUES (6, 15, 'Kérjük, egyeztessen időpontot ügyfélszolgálatunkkal.', NULL);

-- The change logs of these registers.
INSERT INTO tables (table_id, table_name, logged, log_key_column, log_guid_column, modifiable, new_enabled) VALUES
    (5201, 'SITE', 'y', 'site_id', NULL, NULL, NULL),
    (5202, 'NCAR_BRAND', 'y', 'brand_id', NULL, NULL, NULL),
    (5203, 'CUS_PHONE_TYPE', 'y', 'cus_phone_type_id', NULL, 'y', NULL),
    (5204, 'CUS_PHONE', 'y', 'cus_phone_id', NULL, NULL, NULL),
    (5205, 'CUS_ADDRESS_KIND', 'y', 'cus_address_kind_id', NULL, 'y', NULL),
    (5206, 'MEMO_STRINGS', 'y', 'id', NULL, NULL, NULL),
    (5207, 'SITE_INTERFACE_DEALER_CODE', 'y', 'site_interface_dealer_code_id', NULL, NULL, NULL);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo) VALUES
    ('TABLES', 1, 5201, NULL, 'Telephelyek', NULL),
    ('TABLES', 1, 5202, NULL, 'Gyártmányok', NULL),
    ('TABLES', 1, 5203, NULL, 'Telefon típusok', NULL),
    ('TABLES', 1, 5204, NULL, 'Partner telefonszámai', NULL),
    ('TABLES', 1, 5205, NULL, 'Közterület jellegek', NULL),
    ('TABLES', 1, 5206, NULL, 'Megjegyzés sablonok', NULL),
    ('TABLES', 1, 5207, NULL, 'Interfész specifikus dealer kódok', NULL);

-- The own site, the central site, system makes and the main make stay.
CREATE TRIGGER site_kept BEFORE UPDATE OF deleted ON site
WHEN NEW.deleted IS NOT NULL AND OLD.deleted IS NULL
 AND (OLD.central_flag IS NOT NULL OR OLD.site_id = (SELECT site_id FROM qiro_self_site))
BEGIN
    SELECT RAISE(ABORT, 'ORA-20567: A saját és a központi telephely nem törölhető!');
END;
CREATE TRIGGER ncar_brand_kept BEFORE UPDATE OF deleted ON ncar_brand
WHEN NEW.deleted IS NOT NULL AND OLD.deleted IS NULL
 AND (OLD.system_type IS NOT NULL OR OLD.default_type IS NOT NULL)
BEGIN
    SELECT RAISE(ABORT, 'ORA-20543: Rendszer és alapértelmezett gyártmány nem törölhető!');
END;
