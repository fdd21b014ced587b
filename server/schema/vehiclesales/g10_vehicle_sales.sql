-- Vehicle sales: the deal columns the sale steps move (states, contract numbers,
-- reservations, sale direction, prices and discounts, commissions), the code tables of
-- the deal card's look-ups, option price rows and temporary rows of an order head, and
-- the lists the deal card shows beside a deal. Demo deals in every state, Hungarian.

ALTER TABLE vehicle_order ADD COLUMN contract_number VARCHAR2(30);
ALTER TABLE vehicle_order ADD COLUMN contract_date DATE;
ALTER TABLE vehicle_order ADD COLUMN precontract_number VARCHAR2(30);
ALTER TABLE vehicle_order ADD COLUMN precontract_date DATE;
ALTER TABLE vehicle_order ADD COLUMN reserving_date_from DATE;
ALTER TABLE vehicle_order ADD COLUMN reserving_date_to DATE;
ALTER TABLE vehicle_order ADD COLUMN reserving_usr_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN reserving_cus_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN reserving_memo VARCHAR2(2000);
ALTER TABLE vehicle_order ADD COLUMN action_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN fin_commission_amount NUMBER;
ALTER TABLE vehicle_order ADD COLUMN ins_tpi_commission_amount NUMBER;
ALTER TABLE vehicle_order ADD COLUMN ins_casco_commission_amount NUMBER;
ALTER TABLE vehicle_order ADD COLUMN basic_type_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN contact_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN discount_percentage_dealer NUMBER;
ALTER TABLE vehicle_order ADD COLUMN discount_percentage_action NUMBER;
ALTER TABLE vehicle_order ADD COLUMN discount_percentage_fleet NUMBER;
ALTER TABLE vehicle_order ADD COLUMN discount_price_dealer_ne NUMBER;
ALTER TABLE vehicle_order ADD COLUMN discount_price_dealer_br NUMBER;
ALTER TABLE vehicle_order ADD COLUMN discount_price_action_ne NUMBER;
ALTER TABLE vehicle_order ADD COLUMN discount_price_action_br NUMBER;
ALTER TABLE vehicle_order ADD COLUMN discount_price_fleet_ne NUMBER;
ALTER TABLE vehicle_order ADD COLUMN discount_price_fleet_br NUMBER;
ALTER TABLE vehicle_order ADD COLUMN fin_credit_amount NUMBER;
ALTER TABLE vehicle_order ADD COLUMN fleet VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN memo VARCHAR2(4000);
ALTER TABLE vehicle_order ADD COLUMN vhc_discount_model_id INTEGER;

-- The relation type a company partner needs before a deal goes to the manufacturer's CRM.
INSERT INTO cus_contact_type (id, code) VALUES (16001, 'crm_contact');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES ('CUS_CONTACT_TYPE', 1, 16001, 'CRM kapcsolat');

-- A relation's key under the name the vehicle windows read.
ALTER TABLE cus_tree ADD COLUMN cus_tree_id INTEGER GENERATED ALWAYS AS (id) VIRTUAL;

-- Deal states of new and used vehicles, sale directions, the insurance lists of a deal,
-- factory and VISTA states, claim kinds.
CREATE TABLE IF NOT EXISTS ncar_customer_status (
    id INTEGER PRIMARY KEY,
    deleted VARCHAR2(1)
);
INSERT OR IGNORE INTO ncar_customer_status (id) VALUES (0), (1), (2), (3), (4), (5);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('NCAR_CUSTOMER_STATUS', 1, 0, 'Szabad'),
    ('NCAR_CUSTOMER_STATUS', 1, 1, 'Foglalt'),
    ('NCAR_CUSTOMER_STATUS', 1, 2, 'Előszerződött'),
    ('NCAR_CUSTOMER_STATUS', 1, 3, 'Szerződött'),
    ('NCAR_CUSTOMER_STATUS', 1, 4, 'Számlázott'),
    ('NCAR_CUSTOMER_STATUS', 1, 5, 'Átadott');
CREATE TABLE IF NOT EXISTS ucar_customer_status (
    id INTEGER PRIMARY KEY,
    deleted VARCHAR2(1)
);
INSERT OR IGNORE INTO ucar_customer_status (id) VALUES (0), (1), (3), (4), (5);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('UCAR_CUSTOMER_STATUS', 1, 0, 'Szabad'),
    ('UCAR_CUSTOMER_STATUS', 1, 1, 'Foglalt'),
    ('UCAR_CUSTOMER_STATUS', 1, 3, 'Szerződött'),
    ('UCAR_CUSTOMER_STATUS', 1, 4, 'Számlázott'),
    ('UCAR_CUSTOMER_STATUS', 1, 5, 'Átadott');
CREATE TABLE IF NOT EXISTS export_type (
    type INTEGER PRIMARY KEY
);
INSERT OR IGNORE INTO export_type (type) VALUES (1), (2), (3), (4), (5), (6), (7);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('EXPORT_TYPE', 1, 1, 'Belföldi'),
    ('EXPORT_TYPE', 1, 2, 'Közösségen belüli értékesítés'),
    ('EXPORT_TYPE', 1, 3, 'Export harmadik országba'),
    ('EXPORT_TYPE', 1, 4, 'Export magánszemélynek'),
    ('EXPORT_TYPE', 1, 5, 'Közösségen belüli, adószám nélkül'),
    ('EXPORT_TYPE', 1, 6, 'Adóraktár'),
    ('EXPORT_TYPE', 1, 7, 'Csoporton belüli értékesítés');
CREATE TABLE IF NOT EXISTS insurance_bonus_class_tpi (
    id INTEGER PRIMARY KEY,
    deleted VARCHAR2(1)
);
INSERT OR IGNORE INTO insurance_bonus_class_tpi (id) VALUES (1), (2), (3);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('INSURANCE_BONUS_CLASS_TPI', 1, 1, 'A00'),
    ('INSURANCE_BONUS_CLASS_TPI', 1, 2, 'B01'),
    ('INSURANCE_BONUS_CLASS_TPI', 1, 3, 'B10');
CREATE TABLE IF NOT EXISTS insurance_bonus_class_casco (
    id INTEGER PRIMARY KEY,
    deleted VARCHAR2(1)
);
INSERT OR IGNORE INTO insurance_bonus_class_casco (id) VALUES (1), (2), (3);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('INSURANCE_BONUS_CLASS_CASCO', 1, 1, 'Alap'),
    ('INSURANCE_BONUS_CLASS_CASCO', 1, 2, 'Bónusz 1'),
    ('INSURANCE_BONUS_CLASS_CASCO', 1, 3, 'Bónusz 2');
CREATE TABLE IF NOT EXISTS insurance_paym_freq_casco (
    id INTEGER PRIMARY KEY,
    deleted VARCHAR2(1)
);
INSERT OR IGNORE INTO insurance_paym_freq_casco (id) VALUES (1), (2), (3);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('INSURANCE_PAYM_FREQ_CASCO', 1, 1, 'Havi'),
    ('INSURANCE_PAYM_FREQ_CASCO', 1, 2, 'Negyedéves'),
    ('INSURANCE_PAYM_FREQ_CASCO', 1, 3, 'Éves');
CREATE TABLE IF NOT EXISTS insurance_paym_freq_tpi (
    id INTEGER PRIMARY KEY,
    deleted VARCHAR2(1)
);
INSERT OR IGNORE INTO insurance_paym_freq_tpi (id) VALUES (1), (2), (3);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('INSURANCE_PAYM_FREQ_TPI', 1, 1, 'Havi'),
    ('INSURANCE_PAYM_FREQ_TPI', 1, 2, 'Negyedéves'),
    ('INSURANCE_PAYM_FREQ_TPI', 1, 3, 'Éves');
CREATE TABLE IF NOT EXISTS insurance_paym_type (
    id INTEGER PRIMARY KEY,
    deleted VARCHAR2(1)
);
INSERT OR IGNORE INTO insurance_paym_type (id) VALUES (1), (2), (3);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('INSURANCE_PAYM_TYPE', 1, 1, 'Csekk'),
    ('INSURANCE_PAYM_TYPE', 1, 2, 'Csoportos beszedés'),
    ('INSURANCE_PAYM_TYPE', 1, 3, 'Átutalás');
CREATE TABLE IF NOT EXISTS factory_status (
    factory_status_id   INTEGER PRIMARY KEY,
    factory_status_code VARCHAR2(20),
    deleted             VARCHAR2(1)
);
INSERT OR IGNORE INTO factory_status (factory_status_id, factory_status_code) VALUES (1, 'ORDER'), (2, 'STOCK'), (3, 'DEMO');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('FACTORY_STATUS', 1, 1, 'Gyári rendelés'), ('FACTORY_STATUS', 1, 2, 'Készlet'), ('FACTORY_STATUS', 1, 3, 'Bemutató');
CREATE TABLE IF NOT EXISTS vistastatus (
    vistastatus_id     INTEGER PRIMARY KEY,
    vistastatus_code   VARCHAR2(10),
    vistastatus_defstr VARCHAR2(100)
);
INSERT OR IGNORE INTO vistastatus VALUES (1, '100', 'Rendelés rögzítve'), (2, '400', 'Gyártásban'), (3, '700', 'Kiszállítva');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('VISTASTATUS', 1, 1, 'Rendelés rögzítve'), ('VISTASTATUS', 1, 2, 'Gyártásban'), ('VISTASTATUS', 1, 3, 'Kiszállítva');
CREATE TABLE IF NOT EXISTS vistaotd (
    vistaotd_id    INTEGER PRIMARY KEY,
    orbitnumber    VARCHAR2(30),
    vistastatus_id INTEGER,
    status_date    DATE,
    deleted        VARCHAR2(1)
);
CREATE TABLE IF NOT EXISTS vhc_claim_kind (
    claim_kind_id INTEGER PRIMARY KEY
);
INSERT OR IGNORE INTO vhc_claim_kind VALUES (1), (2), (3);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('VHC_CLAIM_KIND', 1, 1, 'Tervezett'), ('VHC_CLAIM_KIND', 1, 2, 'Tényleges'), ('VHC_CLAIM_KIND', 1, 3, 'Törölt');
CREATE TABLE IF NOT EXISTS vhc_claim_type (
    claim_type_id   INTEGER PRIMARY KEY,
    claim_type_code VARCHAR2(40),
    in_out          INTEGER,
    deleted         VARCHAR2(1)
);
INSERT OR IGNORE INTO vhc_claim_type (claim_type_id, claim_type_code, in_out) VALUES
    (16001, 'FIN_COMM', 1), (16002, 'TPI_COMM', 1), (16003, 'CASCO_COMM', 1), (16004, 'TRANSPORT', -1);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('VHC_CLAIM_TYPE', 1, 16001, 'Finanszírozási jutalék'), ('VHC_CLAIM_TYPE', 1, 16002, 'KGFB jutalék'),
    ('VHC_CLAIM_TYPE', 1, 16003, 'Casco jutalék'), ('VHC_CLAIM_TYPE', 1, 16004, 'Szállítási költség');
CREATE TABLE IF NOT EXISTS action_category (
    action_category_id INTEGER PRIMARY KEY,
    guid               VARCHAR2(40),
    deleted            VARCHAR2(1)
);
INSERT OR IGNORE INTO action_category (action_category_id) VALUES (1), (2);
ALTER TABLE action ADD COLUMN guid VARCHAR2(40);
ALTER TABLE action ADD COLUMN sup_discount_price NUMBER;
ALTER TABLE action_source ADD COLUMN guid VARCHAR2(40);
UPDATE action SET sup_discount_price = 150000 WHERE action_id = 12;

-- Claims of a deal.
ALTER TABLE vhc_claim ADD COLUMN claim_type_id INTEGER;
ALTER TABLE vhc_claim ADD COLUMN claim_kind_id INTEGER;
ALTER TABLE vhc_claim ADD COLUMN netto_price NUMBER;
ALTER TABLE vhc_claim ADD COLUMN ncar_basic_data_id VARCHAR2(40);
ALTER TABLE vhc_claim ADD COLUMN ucar_basic_data_id VARCHAR2(40);
ALTER TABLE vhc_claim ADD COLUMN claim_guid VARCHAR2(40);
ALTER TABLE vhc_claim ADD COLUMN in_out INTEGER;
ALTER TABLE vhc_claim ADD COLUMN netto_price_fact NUMBER;
ALTER TABLE vhc_claim ADD COLUMN book_id INTEGER;
ALTER TABLE vhc_claim ADD COLUMN currency_id INTEGER;
ALTER TABLE vhc_claim ADD COLUMN currency_rate NUMBER;
ALTER TABLE vhc_claim ADD COLUMN record_date DATE;
ALTER TABLE vhc_claim ADD COLUMN send_date DATE;
ALTER TABLE vhc_claim ADD COLUMN plan_perform_date DATE;
ALTER TABLE vhc_claim ADD COLUMN fact_perform_date DATE;
ALTER TABLE vhc_claim ADD COLUMN fix_rate_date DATE;
ALTER TABLE vhc_claim ADD COLUMN cus_id INTEGER;
ALTER TABLE vhc_claim ADD COLUMN memo VARCHAR2(2000);
ALTER TABLE vhc_claim ADD COLUMN status INTEGER;

-- The calculation currency of a deposit invoice's lines.
ALTER TABLE inv_item ADD COLUMN calculation_currency_id INTEGER;
ALTER TABLE inv_item ADD COLUMN calculation_currency_rate NUMBER;
ALTER TABLE inv_item ADD COLUMN calculation_value_br NUMBER;

-- Accessories of a deal.
ALTER TABLE ncar_tartozek ADD COLUMN basic_data_id VARCHAR2(40);
ALTER TABLE ncar_tartozek ADD COLUMN fcj_name VARCHAR2(200);
ALTER TABLE ncar_tartozek ADD COLUMN chk_szamlara VARCHAR2(1);
ALTER TABLE ncar_tartozek ADD COLUMN stat_id INTEGER;
ALTER TABLE ncar_tartozek ADD COLUMN sell_price_ne NUMBER;
ALTER TABLE ncar_tartozek ADD COLUMN sell_price_br NUMBER;
ALTER TABLE ncar_tartozek ADD COLUMN ksh_id INTEGER;
ALTER TABLE ncar_tartozek ADD COLUMN ksh_number VARCHAR2(20);
ALTER TABLE ncar_tartozek ADD COLUMN sell_tax_id INTEGER;
ALTER TABLE ncar_tartozek ADD COLUMN no_wkf_job VARCHAR2(1);

-- Margin handling of a brand.
UPDATE ncar_brand SET arrest_kezel = 'y' WHERE brand_id = 2;

-- The order-number prefix of users who keep their own.
CREATE TABLE ncar_user_spec_prefix (
    usr_id INTEGER PRIMARY KEY,
    prefix VARCHAR2(10) NOT NULL
);
INSERT INTO ncar_user_spec_prefix VALUES (2, 'KAN');

-- Options and their price rows: final rows of a deal, rows of a price list (basic type),
-- and temporary rows of an order head.
ALTER TABLE ncar_options ADD COLUMN options_note VARCHAR2(200);
ALTER TABLE ncar_options ADD COLUMN options_code2 VARCHAR2(20);
ALTER TABLE ncar_options ADD COLUMN eoc_code VARCHAR2(20);
ALTER TABLE ncar_options ADD COLUMN doe_code VARCHAR2(20);
ALTER TABLE ncar_options ADD COLUMN vista_name VARCHAR2(100);
ALTER TABLE ncar_options_price ADD COLUMN options_id INTEGER;
ALTER TABLE ncar_options_price ADD COLUMN kotelezo_extra_id INTEGER;
ALTER TABLE ncar_options_price ADD COLUMN arres_fent NUMBER;
ALTER TABLE ncar_options_price ADD COLUMN arres_lent NUMBER;
ALTER TABLE ncar_options_price ADD COLUMN sell_tax_id INTEGER;
ALTER TABLE ncar_options_price ADD COLUMN sell_currency_id INTEGER;
ALTER TABLE ncar_options_price ADD COLUMN sell_currency_rate NUMBER;
ALTER TABLE ncar_options_price ADD COLUMN sell_price_ne NUMBER;
ALTER TABLE ncar_options_price ADD COLUMN sell_price_br NUMBER;
ALTER TABLE ncar_options_price ADD COLUMN purc_tax_id INTEGER;
ALTER TABLE ncar_options_price ADD COLUMN purc_currency_id INTEGER;
ALTER TABLE ncar_options_price ADD COLUMN purc_currency_rate NUMBER;
ALTER TABLE ncar_options_price ADD COLUMN purc_price_ne NUMBER;
ALTER TABLE ncar_options_price ADD COLUMN purc_price_br NUMBER;
ALTER TABLE ncar_options_price ADD COLUMN options_code VARCHAR2(20);
ALTER TABLE ncar_options_price ADD COLUMN eoc_code VARCHAR2(20);
ALTER TABLE ncar_options_price ADD COLUMN doe_code VARCHAR2(20);
ALTER TABLE ncar_options_price ADD COLUMN vista_name VARCHAR2(100);
CREATE TABLE ncar_options_price2 (
    options_price2_id INTEGER PRIMARY KEY,
    basic_type_id     INTEGER,
    options_type      VARCHAR2(1),
    options_name      VARCHAR2(100),
    options_id INTEGER,
    kotelezo_extra_id INTEGER,
    arres_fent NUMBER,
    arres_lent NUMBER,
    sell_tax_id INTEGER,
    sell_currency_id INTEGER,
    sell_currency_rate NUMBER,
    sell_price_ne NUMBER,
    sell_price_br NUMBER,
    purc_tax_id INTEGER,
    purc_currency_id INTEGER,
    purc_currency_rate NUMBER,
    purc_price_ne NUMBER,
    purc_price_br NUMBER,
    options_code VARCHAR2(20),
    eoc_code VARCHAR2(20),
    doe_code VARCHAR2(20),
    vista_name VARCHAR2(100)
);
CREATE TABLE ncar_options_price_tmp (
    item_id                INTEGER PRIMARY KEY,
    head_id                INTEGER NOT NULL,
    options_type           VARCHAR2(1),
    options_name           VARCHAR2(100),
    order_quantity         INTEGER,
    purchase_price_fix_ne  NUMBER,
    purchase_price_fix_br  NUMBER,
    position               INTEGER,
    factory_order_number   VARCHAR2(30),
    deleted                VARCHAR2(1),
    options_id INTEGER,
    kotelezo_extra_id INTEGER,
    arres_fent NUMBER,
    arres_lent NUMBER,
    sell_tax_id INTEGER,
    sell_currency_id INTEGER,
    sell_currency_rate NUMBER,
    sell_price_ne NUMBER,
    sell_price_br NUMBER,
    purc_tax_id INTEGER,
    purc_currency_id INTEGER,
    purc_currency_rate NUMBER,
    purc_price_ne NUMBER,
    purc_price_br NUMBER,
    options_code VARCHAR2(20),
    eoc_code VARCHAR2(20),
    doe_code VARCHAR2(20),
    vista_name VARCHAR2(100)
);
CREATE TABLE ncar_options_price2_tmp (
    item_id      INTEGER PRIMARY KEY,
    head_id      INTEGER NOT NULL,
    options_type VARCHAR2(1),
    options_name VARCHAR2(100),
    deleted      VARCHAR2(1),
    options_id INTEGER,
    kotelezo_extra_id INTEGER,
    arres_fent NUMBER,
    arres_lent NUMBER,
    sell_tax_id INTEGER,
    sell_currency_id INTEGER,
    sell_currency_rate NUMBER,
    sell_price_ne NUMBER,
    sell_price_br NUMBER,
    purc_tax_id INTEGER,
    purc_currency_id INTEGER,
    purc_currency_rate NUMBER,
    purc_price_ne NUMBER,
    purc_price_br NUMBER,
    options_code VARCHAR2(20),
    eoc_code VARCHAR2(20),
    doe_code VARCHAR2(20),
    vista_name VARCHAR2(100)
);

-- Quotations and negotiations of a deal.
ALTER TABLE vhc_negotiation ADD COLUMN RECORD_CREATE_DATE DATE;
ALTER TABLE vhc_negotiation ADD COLUMN RECORD_CREATE_USR_ID INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN RECORD_CREATE_USR_NAME VARCHAR2(100);
ALTER TABLE vhc_negotiation ADD COLUMN RECORD_MODIFY_DATE DATE;
ALTER TABLE vhc_negotiation ADD COLUMN RECORD_MODIFY_USR_ID INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN RECORD_MODIFY_USR_NAME VARCHAR2(100);
ALTER TABLE vhc_negotiation ADD COLUMN SERIAL_NUMBER_REVISION INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN SUBSTATUS_ID INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN STATE_ID INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN SALESMAN_USR_ID INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN ADMINISTRATOR_USR_ID INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN CUS_CONTACT_ID INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN CUS_CONTACT_TYPE_ID INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN FIN_FINANCED_VEHICLE VARCHAR2(1);
ALTER TABLE vhc_negotiation ADD COLUMN FIN_MAX_PURCHASE_PRICE NUMBER;
ALTER TABLE vhc_negotiation ADD COLUMN FIN_MAX_SELF_SOURCE_AMOUNT NUMBER;
ALTER TABLE vhc_negotiation ADD COLUMN FIN_MAX_AMOUNT_PER_MONTH NUMBER;
ALTER TABLE vhc_negotiation ADD COLUMN MEDIA_ADVERTISING VARCHAR2(1);
ALTER TABLE vhc_negotiation ADD COLUMN MEDIA_CUSTOMER_RECOMMENDATION VARCHAR2(1);
ALTER TABLE vhc_negotiation ADD COLUMN MEDIA_OTHERS VARCHAR2(200);
ALTER TABLE vhc_negotiation ADD COLUMN MEDIA_TEST_VEHICLE_PROGRAM VARCHAR2(1);
ALTER TABLE vhc_negotiation ADD COLUMN MEDIA_EXTERNAL_RECOMMENDATION VARCHAR2(1);
ALTER TABLE vhc_negotiation ADD COLUMN MEDIA_INCOMING_CUSTOMER VARCHAR2(1);
ALTER TABLE vhc_negotiation ADD COLUMN MEDIA_RETURNING_CUSTOMER VARCHAR2(1);
ALTER TABLE vhc_negotiation ADD COLUMN MEDIA_WEB_INTEREST_CUSTOMER VARCHAR2(1);
ALTER TABLE vhc_negotiation ADD COLUMN MEDIA_SERVICE_REPAIR_CUSTOMER VARCHAR2(1);
ALTER TABLE vhc_negotiation ADD COLUMN MEDIA_IMPORTER_LEAD VARCHAR2(1);
ALTER TABLE vhc_negotiation ADD COLUMN MEMO VARCHAR2(4000);
ALTER TABLE vhc_negotiation ADD COLUMN REALIZE_USER_ID INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN REALIZE_DATE DATE;
ALTER TABLE vhc_negotiation ADD COLUMN DELAY_REASON_ID INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN DELAY_USER_ID INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN DELAY_DATE DATE;
ALTER TABLE vhc_negotiation ADD COLUMN DELAY_END_DATE DATE;
ALTER TABLE vhc_negotiation ADD COLUMN CANCEL_REASON_ID INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN CANCEL_USER_ID INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN CANCEL_DATE DATE;
ALTER TABLE vhc_negotiation ADD COLUMN DELETE_REASON_ID INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN DELETE_USER_ID INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN DELETE_DATE DATE;
ALTER TABLE vhc_negotiation ADD COLUMN CLOSE_USER_ID INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN CLOSE_DATE DATE;
ALTER TABLE vhc_negotiation ADD COLUMN PLAN_PURCHASE_DATE DATE;
ALTER TABLE vhc_negotiation ADD COLUMN NEXT_CALLBACK_DATE DATE;
ALTER TABLE vhc_negotiation ADD COLUMN NEXT_NEGOTIATION_DATE DATE;
-- The versions a one-column change of a negotiation writes.
CREATE TABLE IF NOT EXISTS vhc_negotiation_hist (
    hist_id        INTEGER PRIMARY KEY,
    negotiation_id INTEGER NOT NULL,
    record_date    DATE,
    usr_id         INTEGER,
    status_id      INTEGER,
    state_id       INTEGER,
    memo           VARCHAR2(4000)
);
CREATE TABLE vhc_neg_vehicle (
    id                 INTEGER PRIMARY KEY,
    negotiation_id     INTEGER NOT NULL,
    ncar_basic_data_id VARCHAR2(40)
);
CREATE TABLE IF NOT EXISTS media_cust_recomm_link (
    id                 INTEGER PRIMARY KEY,
    cus_id             INTEGER,
    ncar_basic_data_id VARCHAR2(40),
    ucar_basic_data_id VARCHAR2(40),
    deleted            VARCHAR2(1)
);

-- The deal steps' settings.
INSERT INTO system_params (code, params_type, str_value, description) VALUES
    ('ncar_contract_prefix', 'S', 'SZ', 'Új jármű szerződés számának előtagja'),
    ('ncar_precontract_prefix', 'S', 'ESZ', 'Új jármű előszerződés számának előtagja');
INSERT INTO system_params (code, params_type, flag, description) VALUES
    ('ncar_user_specific_orderno_enabled', 'F', NULL, 'Felhasználónkénti rendelésiszám-előtag');
INSERT INTO system_params (code, params_type, num_value, description) VALUES
    ('ncar_user_specific_orderno_prefix_length', 'N', 3, 'A felhasználói rendelésiszám-előtag hossza');

-- Demo deals in every state (new vehicles of the Budapest site).
INSERT INTO vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, site_id, customer_id, customer_status, factory_order_number, precontract_number, contract_number, sell_currency_id, list_price_full_ne, list_price_full_br) VALUES (16001, '16001', 'UJ-2025-0201', 'new', 1, 1, NULL, 0, 'FOA2025001', NULL, NULL, 1, 11811024, 15000000);
INSERT INTO vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, site_id, customer_id, customer_status, factory_order_number, precontract_number, contract_number, sell_currency_id, list_price_full_ne, list_price_full_br) VALUES (16002, '16002', 'UJ-2025-0202', 'new', 1, 1, 5, 1, 'FOA2025002', NULL, NULL, 1, 11811024, 15000000);
INSERT INTO vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, site_id, customer_id, customer_status, factory_order_number, precontract_number, contract_number, sell_currency_id, list_price_full_ne, list_price_full_br) VALUES (16003, '16003', 'UJ-2025-0203', 'new', 2, 1, 5, 2, 'FOA2025003', 'ESZ2025/1', NULL, 1, 11811024, 15000000);
INSERT INTO vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, site_id, customer_id, customer_status, factory_order_number, precontract_number, contract_number, sell_currency_id, list_price_full_ne, list_price_full_br) VALUES (16004, '16004', 'UJ-2025-0204', 'new', 1, 1, 6, 3, 'FOA2025004', 'ESZ2025/2', 'SZ2025/1', 1, 11811024, 15000000);
INSERT INTO vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, site_id, customer_id, customer_status, factory_order_number, precontract_number, contract_number, sell_currency_id, list_price_full_ne, list_price_full_br) VALUES (16005, '16005', 'UJ-2025-0205', 'new', 3, 1, 6, 4, 'FOA2025005', NULL, 'SZ2025/2', 1, 11811024, 15000000);
UPDATE vehicle_order SET reserving_date_from = '2025-03-03 00:00:00', reserving_date_to = '2025-03-10 00:00:00',
       reserving_usr_id = 2, reserving_cus_id = 5, reserving_memo = 'Próbaút után dönt'
 WHERE vehicle_order_id = 16002;
UPDATE vehicle_order SET export_type = 1, fin_commission_amount = 85000, ins_tpi_commission_amount = 12000,
       ins_casco_commission_amount = 34000, action_id = 12 WHERE vehicle_order_id IN (16004, 16005);
INSERT INTO ncar_tartozek (tartozek_id, fcj_id, basic_data_id, fcj_name, chk_szamlara, stat_id, sell_price_ne, sell_price_br)
VALUES (16001, NULL, '16004', 'Téli gumi garnitúra', '2', 1, 314961, 400000),
       (16002, NULL, '16005', 'Vonóhorog', '3', 1, 196850, 250000);
INSERT INTO ncar_bid (bid_id, bid_number, own_order_number, create_date, cus_id, bid_status, ncar_basic_datas_id, bid_usr)
VALUES (16001, 'AJ-2025-0101', 'UJ-2025-0203', '2025-02-20 00:00:00', 5, 1, '16003', 2);
INSERT INTO vhc_negotiation (id, serial_number, serial_number_prefix, serial_number_year, serial_number_serial, cus_id,
                             state_id, status_id, salesman_usr_id, memo)
VALUES (16001, 'TN/2025/16001', 'TN', 2025, 16001, 6, 1, 1, 2, 'Flottabővítés, 3 jármű'),
       (16002, 'TN/2025/16002', 'TN', 2025, 16002, 6, 2, 2, 2, 'Lezárt tárgyalás');
INSERT INTO vhc_neg_vehicle VALUES (16001, 16001, '16004');
INSERT INTO ncar_options_price (options_price_id, basic_data_id, options_type, options_name, options_id, sell_price_ne,
                                sell_price_br) VALUES (16001, '16004', 'C', 'Mélyfekete', 2, 196850, 250000);
