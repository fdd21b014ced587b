-- The vehicle negotiation log: the head's remaining columns, its sections (requested
-- vehicles, financing offers, trade-ins), the code tables of the editor, the task types
-- of the next steps, and a small demo of two negotiations (one with two versions).

ALTER TABLE vhc_negotiation ADD COLUMN site_id INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN range_id VARCHAR2(40);
ALTER TABLE vhc_negotiation ADD COLUMN no_of_vehicles NUMBER;
ALTER TABLE vhc_negotiation ADD COLUMN opportunity_rating VARCHAR2(40);
ALTER TABLE vhc_negotiation ADD COLUMN fleet_sales_opportunity VARCHAR2(1);
ALTER TABLE vhc_negotiation ADD COLUMN fleet_discount_percentage NUMBER;
ALTER TABLE vhc_negotiation ADD COLUMN snl_code NUMBER;
ALTER TABLE vhc_negotiation ADD COLUMN fleet_financing_company_id INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN activity_type_id INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN type_of_buyer_id INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN warranty_type_id INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN marketing_trigger_id INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN used_car_source_id INTEGER;
ALTER TABLE vhc_negotiation ADD COLUMN work_order_no VARCHAR2(40);
ALTER TABLE vhc_negotiation ADD COLUMN contract_no VARCHAR2(40);
ALTER TABLE vhc_negotiation ADD COLUMN offer_id VARCHAR2(40);

-- Every write of a head keeps a full copy of it in the history, under the negotiation's
-- id and guid; the history row's own id gives the order of the changes.
ALTER TABLE vhc_negotiation_hist ADD COLUMN vhc_negotiation_guid VARCHAR2(40);
ALTER TABLE vhc_negotiation_hist ADD COLUMN id INTEGER GENERATED ALWAYS AS (hist_id) VIRTUAL;
ALTER TABLE vhc_negotiation_hist ADD COLUMN vhc_negotiation_id INTEGER GENERATED ALWAYS AS (negotiation_id) VIRTUAL;
ALTER TABLE vhc_negotiation_hist ADD COLUMN RECORD_CREATE_DATE DATE;
ALTER TABLE vhc_negotiation_hist ADD COLUMN RECORD_CREATE_USR_ID INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN RECORD_CREATE_USR_NAME VARCHAR2(100);
ALTER TABLE vhc_negotiation_hist ADD COLUMN RECORD_MODIFY_DATE DATE;
ALTER TABLE vhc_negotiation_hist ADD COLUMN RECORD_MODIFY_USR_ID INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN RECORD_MODIFY_USR_NAME VARCHAR2(100);
ALTER TABLE vhc_negotiation_hist ADD COLUMN GUID VARCHAR2(40);
ALTER TABLE vhc_negotiation_hist ADD COLUMN SITE_ID INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN SERIAL_NUMBER VARCHAR2(30);
ALTER TABLE vhc_negotiation_hist ADD COLUMN SERIAL_NUMBER_PREFIX VARCHAR2(10);
ALTER TABLE vhc_negotiation_hist ADD COLUMN SERIAL_NUMBER_SERIAL INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN SERIAL_NUMBER_YEAR INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN SERIAL_NUMBER_REVISION INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN SUBSTATUS_ID INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN SALESMAN_USR_ID INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN ADMINISTRATOR_USR_ID INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN CUS_ID INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN CUS_CONTACT_ID INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN CUS_CONTACT_TYPE_ID INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN FIN_FINANCED_VEHICLE VARCHAR2(1);
ALTER TABLE vhc_negotiation_hist ADD COLUMN FIN_MAX_PURCHASE_PRICE NUMBER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN FIN_MAX_SELF_SOURCE_AMOUNT NUMBER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN FIN_MAX_AMOUNT_PER_MONTH NUMBER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN MEDIA_ADVERTISING VARCHAR2(1);
ALTER TABLE vhc_negotiation_hist ADD COLUMN MEDIA_CUSTOMER_RECOMMENDATION VARCHAR2(1);
ALTER TABLE vhc_negotiation_hist ADD COLUMN MEDIA_OTHERS VARCHAR2(2000);
ALTER TABLE vhc_negotiation_hist ADD COLUMN MEDIA_TEST_VEHICLE_PROGRAM VARCHAR2(1);
ALTER TABLE vhc_negotiation_hist ADD COLUMN MEDIA_EXTERNAL_RECOMMENDATION VARCHAR2(1);
ALTER TABLE vhc_negotiation_hist ADD COLUMN MEDIA_INCOMING_CUSTOMER VARCHAR2(1);
ALTER TABLE vhc_negotiation_hist ADD COLUMN MEDIA_RETURNING_CUSTOMER VARCHAR2(1);
ALTER TABLE vhc_negotiation_hist ADD COLUMN MEDIA_WEB_INTEREST_CUSTOMER VARCHAR2(1);
ALTER TABLE vhc_negotiation_hist ADD COLUMN MEDIA_SERVICE_REPAIR_CUSTOMER VARCHAR2(1);
ALTER TABLE vhc_negotiation_hist ADD COLUMN MEDIA_IMPORTER_LEAD VARCHAR2(1);
ALTER TABLE vhc_negotiation_hist ADD COLUMN REALIZE_USER_ID INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN REALIZE_DATE DATE;
ALTER TABLE vhc_negotiation_hist ADD COLUMN DELAY_REASON_ID INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN DELAY_USER_ID INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN DELAY_DATE DATE;
ALTER TABLE vhc_negotiation_hist ADD COLUMN DELAY_END_DATE DATE;
ALTER TABLE vhc_negotiation_hist ADD COLUMN CANCEL_REASON_ID INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN CANCEL_USER_ID INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN CANCEL_DATE DATE;
ALTER TABLE vhc_negotiation_hist ADD COLUMN DELETE_REASON_ID INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN DELETE_USER_ID INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN DELETE_DATE DATE;
ALTER TABLE vhc_negotiation_hist ADD COLUMN CLOSE_USER_ID INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN CLOSE_DATE DATE;
ALTER TABLE vhc_negotiation_hist ADD COLUMN PLAN_PURCHASE_DATE DATE;
ALTER TABLE vhc_negotiation_hist ADD COLUMN NEXT_CALLBACK_DATE DATE;
ALTER TABLE vhc_negotiation_hist ADD COLUMN NEXT_NEGOTIATION_DATE DATE;
ALTER TABLE vhc_negotiation_hist ADD COLUMN range_id VARCHAR2(40);
ALTER TABLE vhc_negotiation_hist ADD COLUMN no_of_vehicles NUMBER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN opportunity_rating VARCHAR2(40);
ALTER TABLE vhc_negotiation_hist ADD COLUMN fleet_sales_opportunity VARCHAR2(1);
ALTER TABLE vhc_negotiation_hist ADD COLUMN fleet_discount_percentage NUMBER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN snl_code NUMBER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN fleet_financing_company_id INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN activity_type_id INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN type_of_buyer_id INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN warranty_type_id INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN marketing_trigger_id INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN used_car_source_id INTEGER;
ALTER TABLE vhc_negotiation_hist ADD COLUMN work_order_no VARCHAR2(40);
ALTER TABLE vhc_negotiation_hist ADD COLUMN contract_no VARCHAR2(40);
ALTER TABLE vhc_negotiation_hist ADD COLUMN offer_id VARCHAR2(40);

ALTER TABLE vhc_neg_vehicle ADD COLUMN vhc_negotiation_id INTEGER;
ALTER TABLE vhc_neg_vehicle ADD COLUMN guid VARCHAR2(40);
ALTER TABLE vhc_neg_vehicle ADD COLUMN record_create_date DATE;
ALTER TABLE vhc_neg_vehicle ADD COLUMN record_create_usr_id INTEGER;
ALTER TABLE vhc_neg_vehicle ADD COLUMN record_create_usr_name VARCHAR2(100);
ALTER TABLE vhc_neg_vehicle ADD COLUMN record_modify_date DATE;
ALTER TABLE vhc_neg_vehicle ADD COLUMN record_modify_usr_id INTEGER;
ALTER TABLE vhc_neg_vehicle ADD COLUMN record_modify_usr_name VARCHAR2(100);
ALTER TABLE vhc_neg_vehicle ADD COLUMN deleted VARCHAR2(1);
ALTER TABLE vhc_neg_vehicle ADD COLUMN vhc_neg_vehicle_type_id INTEGER;
ALTER TABLE vhc_neg_vehicle ADD COLUMN vhc_neg_vehicle_kind_id INTEGER;
ALTER TABLE vhc_neg_vehicle ADD COLUMN ucar_basic_data_id VARCHAR2(40);
ALTER TABLE vhc_neg_vehicle ADD COLUMN brand VARCHAR2(100);
ALTER TABLE vhc_neg_vehicle ADD COLUMN model VARCHAR2(100);
ALTER TABLE vhc_neg_vehicle ADD COLUMN type VARCHAR2(100);
ALTER TABLE vhc_neg_vehicle ADD COLUMN design VARCHAR2(100);
ALTER TABLE vhc_neg_vehicle ADD COLUMN motortype VARCHAR2(100);
ALTER TABLE vhc_neg_vehicle ADD COLUMN color VARCHAR2(100);
ALTER TABLE vhc_neg_vehicle ADD COLUMN model_year VARCHAR2(20);
ALTER TABLE vhc_neg_vehicle ADD COLUMN model_code VARCHAR2(40);
ALTER TABLE vhc_neg_vehicle ADD COLUMN color_code VARCHAR2(40);
ALTER TABLE vhc_neg_vehicle ADD COLUMN memo VARCHAR2(2000);
UPDATE vhc_neg_vehicle SET vhc_negotiation_id = negotiation_id WHERE vhc_negotiation_id IS NULL;

CREATE TABLE vhc_neg_financing (
    id                       INTEGER PRIMARY KEY,
    guid                     VARCHAR2(40),
    record_create_date       DATE,
    record_create_usr_id     INTEGER,
    record_create_usr_name   VARCHAR2(100),
    record_modify_date       DATE,
    record_modify_usr_id     INTEGER,
    record_modify_usr_name   VARCHAR2(100),
    deleted                  VARCHAR2(1),
    vhc_negotiation_id       INTEGER NOT NULL,
    fin_financing_type_id    INTEGER,
    fin_customer_id          INTEGER,
    fin_credit_amount        NUMBER,
    fin_self_source_amount   NUMBER,
    fin_self_source_percent  NUMBER,
    fin_duration             NUMBER,
    fin_amount_per_month     NUMBER,
    fin_currency_id          INTEGER,
    fin_offer_made           VARCHAR2(1),
    memo                     VARCHAR2(2000),
    fin_casco_no_casco       VARCHAR2(1),
    fin_casco_casco          VARCHAR2(1),
    fin_casco_built_in_casco VARCHAR2(1)
);

CREATE TABLE vhc_neg_compensation (
    id                            INTEGER PRIMARY KEY,
    guid                          VARCHAR2(40),
    record_create_date            DATE,
    record_create_usr_id          INTEGER,
    record_create_usr_name        VARCHAR2(100),
    record_modify_date            DATE,
    record_modify_usr_id          INTEGER,
    record_modify_usr_name        VARCHAR2(100),
    deleted                       VARCHAR2(1),
    vhc_negotiation_id            INTEGER NOT NULL,
    vhc_neg_compensation_kind_id  INTEGER,
    ucar_basic_data_id            VARCHAR2(40),
    lic_plate_no                  VARCHAR2(20),
    brand                         VARCHAR2(100),
    model                         VARCHAR2(100),
    type                          VARCHAR2(100),
    design                        VARCHAR2(100),
    motortype                     VARCHAR2(100),
    color                         VARCHAR2(100),
    fuel_id                       INTEGER,
    vehicle_class_id              INTEGER,
    product_date                  VARCHAR2(20),
    first_install_date            DATE,
    vehicle_licence_validity_date DATE,
    guarantee_validity_date       DATE,
    tachometer_state              NUMBER,
    number_of_owner               NUMBER,
    seating_configuration         VARCHAR2(20),
    customer_price                NUMBER,
    eurotax_purchase_price        NUMBER,
    agreed_price                  NUMBER,
    condition_status_exists       VARCHAR2(1),
    credit_exists                 VARCHAR2(1),
    credit_date                   DATE,
    credit_amount                 NUMBER,
    credit_duration               NUMBER,
    credit_amount_permonth        NUMBER,
    total_credit_amount           NUMBER,
    memo                          VARCHAR2(2000)
);

-- Code tables (names in params_name).
CREATE TABLE vhc_neg_status (id INTEGER PRIMARY KEY, code VARCHAR2(20), deleted VARCHAR2(1));
INSERT INTO vhc_neg_status (id, code) VALUES (1, 'LIVE'), (2, 'REALIZED'), (3, 'CANCELLED'), (4, 'DELAYED'),
    (5, 'DELETED'), (6, 'CLOSED');
INSERT INTO params_name VALUES ('VHC_NEG_STATUS', 1, 1, NULL, 'Élő', NULL),
    ('VHC_NEG_STATUS', 1, 2, NULL, 'Realizált', NULL), ('VHC_NEG_STATUS', 1, 3, NULL, 'Elállt', NULL),
    ('VHC_NEG_STATUS', 1, 4, NULL, 'Elhalasztott', NULL), ('VHC_NEG_STATUS', 1, 5, NULL, 'Törölt', NULL),
    ('VHC_NEG_STATUS', 1, 6, NULL, 'Lezárt', NULL),
    ('VHC_NEG_STATUS', 2, 1, NULL, 'Live', NULL), ('VHC_NEG_STATUS', 2, 2, NULL, 'Realized', NULL),
    ('VHC_NEG_STATUS', 2, 3, NULL, 'Withdrawn', NULL), ('VHC_NEG_STATUS', 2, 4, NULL, 'Postponed', NULL),
    ('VHC_NEG_STATUS', 2, 5, NULL, 'Deleted', NULL), ('VHC_NEG_STATUS', 2, 6, NULL, 'Closed', NULL);

CREATE TABLE vhc_neg_substatus (
    id        INTEGER PRIMARY KEY,
    status_id INTEGER NOT NULL,
    code      VARCHAR2(40),
    deleted   VARCHAR2(1)
);
INSERT INTO vhc_neg_substatus (id, status_id, code, deleted) VALUES
    (1, 1, 'ERDEKLODES', NULL), (2, 1, 'AJANLAT', NULL), (3, 1, 'PROBAUT', NULL),
    (4, 1, 'F/FLOTTA', NULL), (5, 1, 'A/VISSZAHIVAS', NULL), (6, 2, 'SZERZODES', NULL),
    (7, 4, 'KESOBB', NULL), (8, 1, 'REGI', 'Y');
INSERT INTO params_name VALUES ('VHC_NEG_SUBSTATUS', 1, 1, NULL, 'Érdeklődés', NULL),
    ('VHC_NEG_SUBSTATUS', 1, 2, NULL, 'Ajánlatadás', NULL), ('VHC_NEG_SUBSTATUS', 1, 3, NULL, 'Próbaút', NULL),
    ('VHC_NEG_SUBSTATUS', 1, 4, NULL, 'Flotta lead', NULL), ('VHC_NEG_SUBSTATUS', 1, 5, NULL, 'Visszahívás', NULL),
    ('VHC_NEG_SUBSTATUS', 1, 6, NULL, 'Szerződéskötés', NULL), ('VHC_NEG_SUBSTATUS', 1, 7, NULL, 'Később dönt', NULL),
    ('VHC_NEG_SUBSTATUS', 1, 8, NULL, 'Régi alstátusz', NULL);

CREATE TABLE vhc_neg_state (id INTEGER PRIMARY KEY, code VARCHAR2(20), deleted VARCHAR2(1));
INSERT INTO vhc_neg_state (id, code) VALUES (1, 'ACTIVE'), (2, 'ARCHIVE');
INSERT INTO params_name VALUES ('VHC_NEG_STATE', 1, 1, NULL, 'Aktuális', NULL),
    ('VHC_NEG_STATE', 1, 2, NULL, 'Archív', NULL),
    ('VHC_NEG_STATE', 2, 1, NULL, 'Current', NULL), ('VHC_NEG_STATE', 2, 2, NULL, 'Archived', NULL);

CREATE TABLE vhc_neg_vehicle_type (id INTEGER PRIMARY KEY, code VARCHAR2(20), deleted VARCHAR2(1));
INSERT INTO vhc_neg_vehicle_type (id, code) VALUES (1, 'NEW'), (2, 'USED');
INSERT INTO params_name VALUES ('VHC_NEG_VEHICLE_TYPE', 1, 1, NULL, 'Új jármű', NULL),
    ('VHC_NEG_VEHICLE_TYPE', 1, 2, NULL, 'Használt jármű', NULL);

CREATE TABLE vhc_neg_vehicle_kind (id INTEGER PRIMARY KEY, code VARCHAR2(20), deleted VARCHAR2(1));
INSERT INTO vhc_neg_vehicle_kind (id, code) VALUES (1, 'CARD'), (2, 'FREE'), (3, 'ORDER');
INSERT INTO params_name VALUES ('VHC_NEG_VEHICLE_KIND', 1, 1, NULL, 'Meglévő karton', NULL),
    ('VHC_NEG_VEHICLE_KIND', 1, 2, NULL, 'Szabad szöveg', NULL),
    ('VHC_NEG_VEHICLE_KIND', 1, 3, NULL, 'Egyedi rendelés', NULL);

CREATE TABLE vhc_neg_compensation_kind (id INTEGER PRIMARY KEY, code VARCHAR2(20), deleted VARCHAR2(1));
INSERT INTO vhc_neg_compensation_kind (id, code) VALUES (1, 'TRADEIN'), (2, 'COMMISSION');
INSERT INTO params_name VALUES ('VHC_NEG_COMPENSATION_KIND', 1, 1, NULL, 'Beszámítás', NULL),
    ('VHC_NEG_COMPENSATION_KIND', 1, 2, NULL, 'Bizományos értékesítés', NULL);

CREATE TABLE vhc_financing_type (id INTEGER PRIMARY KEY, code VARCHAR2(20), deleted VARCHAR2(1));
INSERT INTO vhc_financing_type (id, code) VALUES (0, 'NONE'), (1, 'CREDIT'), (2, 'LEASING'), (3, 'OPLEASE');
INSERT INTO params_name VALUES ('VHC_FINANCING_TYPE', 1, 0, NULL, 'Nincs', NULL),
    ('VHC_FINANCING_TYPE', 1, 1, NULL, 'Hitel', NULL),
    ('VHC_FINANCING_TYPE', 1, 2, NULL, 'Pénzügyi lízing', NULL),
    ('VHC_FINANCING_TYPE', 1, 3, NULL, 'Operatív lízing', NULL);

CREATE TABLE vhc_delay_reason (id INTEGER PRIMARY KEY, code VARCHAR2(20), deleted VARCHAR2(1));
INSERT INTO vhc_delay_reason (id, code) VALUES (1, 'FINANCE'), (2, 'LATER');
INSERT INTO params_name VALUES ('VHC_DELAY_REASON', 1, 1, NULL, 'Finanszírozásra vár', NULL),
    ('VHC_DELAY_REASON', 1, 2, NULL, 'Később vásárol', NULL);
CREATE TABLE vhc_cancellation_reason (id INTEGER PRIMARY KEY, code VARCHAR2(20), deleted VARCHAR2(1));
INSERT INTO vhc_cancellation_reason (id, code) VALUES (1, 'PRICE'), (2, 'OTHER_DEALER');
INSERT INTO params_name VALUES ('VHC_CANCELLATION_REASON', 1, 1, NULL, 'Túl drága', NULL),
    ('VHC_CANCELLATION_REASON', 1, 2, NULL, 'Másik kereskedőnél vásárolt', NULL);
CREATE TABLE vhc_delete_reason (id INTEGER PRIMARY KEY, code VARCHAR2(20), deleted VARCHAR2(1));
INSERT INTO vhc_delete_reason (id, code) VALUES (1, 'DUPLICATE'), (2, 'MISTAKE');
INSERT INTO params_name VALUES ('VHC_DELETE_REASON', 1, 1, NULL, 'Duplikált rögzítés', NULL),
    ('VHC_DELETE_REASON', 1, 2, NULL, 'Téves rögzítés', NULL);

-- The next-step task types the editor looks up by their system type.
INSERT INTO task_type (task_type_id, system_type, description) VALUES
    (18001, 'NEGOTIATION_PLAN_PURCHASE', 'Tervezett vásárlás'),
    (18002, 'NEGOTIATION_NEXT_CALLBACK', 'Visszahívás (tárgyalás)'),
    (18003, 'NEGOTIATION_NEXT_NEGOTIOATE', 'Következő tárgyalás');
INSERT INTO params_name VALUES ('TASK_TYPE', 1, 18001, NULL, 'Tervezett vásárlás', NULL),
    ('TASK_TYPE', 1, 18002, NULL, 'Visszahívás (tárgyalás)', NULL),
    ('TASK_TYPE', 1, 18003, NULL, 'Következő tárgyalás', NULL);

-- Every negotiation has a guid, a site and a state; the foundation's demo row is live.
UPDATE vhc_negotiation SET guid = upper(hex(randomblob(16))) WHERE guid IS NULL;
UPDATE vhc_negotiation SET site_id = 1 WHERE site_id IS NULL;
UPDATE vhc_negotiation SET state_id = 1, serial_number_revision = 1, salesman_usr_id = 2, administrator_usr_id = 2,
       substatus_id = 2, record_create_date = '2024-05-14 10:00:00', record_create_usr_id = 2,
       record_create_usr_name = 'Kiss Anna', media_web_interest_customer = 'y'
 WHERE id = 101;

-- Demo: "TN/2026/18001" in two versions (the first archived), with a new and a used
-- vehicle wanted, a leasing offer, a trade-in and an advertising source.
INSERT INTO vhc_negotiation (id, guid, site_id, serial_number, serial_number_prefix, serial_number_year,
                             serial_number_serial, serial_number_revision, status_id, substatus_id, state_id,
                             salesman_usr_id, administrator_usr_id, cus_id, record_create_date,
                             record_create_usr_id, record_create_usr_name, record_modify_date,
                             record_modify_usr_id, record_modify_usr_name, memo, media_advertising,
                             fin_financed_vehicle, fin_max_purchase_price, fin_max_self_source_amount,
                             fin_max_amount_per_month, next_callback_date, no_of_vehicles)
VALUES (18001, 'B18A0001C0DE4E6A9F1B2C3D4E5F6071', 1, 'TN/2026/18001', 'TN', 2026, 18001, 1, 1, 1, 2, 2, 3, 1,
        '2026-01-12 09:30:00', 2, 'Kiss Anna', '2026-01-12 09:45:00', 2, 'Kiss Anna',
        'Családi autót keres, hétvégén próbaút', 'y', 'y', 9000000, 2000000, 150000, '2026-01-19 10:00:00', 1),
       (18002, 'B18A0001C0DE4E6A9F1B2C3D4E5F6071', 1, 'TN/2026/18001', 'TN', 2026, 18001, 2, 1, 3, 1, 2, 3, 1,
        '2026-01-20 14:00:00', 3, 'Nagy Béla', '2026-01-20 14:10:00', 3, 'Nagy Béla',
        'Családi autót keres; a próbaút megvolt, lízingajánlatot kért', 'y', 'y', 9000000, 2000000, 150000,
        '2026-02-02 10:00:00', 1),
       (18003, 'B18A0003C0DE4E6A9F1B2C3D4E5F6073', 2, 'TN/2026/18002', 'TN', 2026, 18002, 1, 4, 7, 1, 3, 3, 2,
        '2026-02-03 11:00:00', 3, 'Nagy Béla', '2026-02-03 11:00:00', 3, 'Nagy Béla',
        'Flottabővítés 2027-re halasztva', NULL, NULL, 0, 0, 0, NULL, 3);
UPDATE vhc_negotiation SET delay_reason_id = 1, delay_user_id = 3, delay_date = '2026-02-03 11:00:00',
       delay_end_date = '2026-09-01 00:00:00', fleet_sales_opportunity = 'y' WHERE id = 18003;

INSERT INTO vhc_neg_vehicle (id, negotiation_id, vhc_negotiation_id, guid, deleted, vhc_neg_vehicle_type_id,
                             vhc_neg_vehicle_kind_id, ncar_basic_data_id, brand, model, type, design, motortype,
                             color, model_year, memo)
VALUES (18001, 18002, 18002, 'B18B0001C0DE4E6A9F1B2C3D4E5F6071', NULL, 1, 2, NULL, 'Škoda', 'Octavia Combi',
        'Style', 'kombi', '1.5 TSI', 'Holdezüst', '2026', 'Automata váltóval'),
       (18002, 18002, 18002, 'B18B0002C0DE4E6A9F1B2C3D4E5F6072', NULL, 2, 2, NULL, 'Volkswagen', 'Passat Variant',
        'Comfortline', 'kombi', '2.0 TDI', 'Fekete', '2022', NULL),
       (18003, 18002, 18002, 'B18B0003C0DE4E6A9F1B2C3D4E5F6073', 'Y', 1, 2, NULL, 'Škoda', 'Kodiaq', NULL, NULL,
        NULL, NULL, NULL, 'Túl nagy, elvetve'),
       (18004, 18001, 18001, 'B18B0004C0DE4E6A9F1B2C3D4E5F6074', NULL, 1, 2, NULL, 'Škoda', 'Octavia Combi',
        'Style', 'kombi', '1.5 TSI', NULL, '2026', NULL);
INSERT INTO vhc_neg_financing (id, guid, vhc_negotiation_id, fin_financing_type_id, fin_customer_id,
                               fin_credit_amount, fin_self_source_amount, fin_self_source_percent, fin_duration,
                               fin_amount_per_month, fin_currency_id, fin_offer_made, memo, fin_casco_casco)
VALUES (18001, 'B18C0001C0DE4E6A9F1B2C3D4E5F6071', 18002, 2, 2, 7000000, 2000000, 22.22, 48, 168000, 1, 'y',
        'Zárt végű pénzügyi lízing', 'y');
INSERT INTO vhc_neg_compensation (id, guid, vhc_negotiation_id, vhc_neg_compensation_kind_id, lic_plate_no, brand,
                                  model, type, design, motortype, color, vehicle_class_id, product_date,
                                  first_install_date, tachometer_state, number_of_owner, seating_configuration,
                                  customer_price, agreed_price, memo)
VALUES (18001, 'B18D0001C0DE4E6A9F1B2C3D4E5F6071', 18002, 1, 'LKJ-418', 'Opel', 'Astra', 'Enjoy', 'ferdehátú',
        '1.4', 'Piros', 0, '2014', '2014-05-20 00:00:00', 187000, 2, '5', 2100000, 1900000,
        'Bal első sárvédő karcos');
INSERT INTO media_advertising_link (id, media_id, action_source_id, vhc_negotiation_id, deleted)
VALUES (18001, 1, 1, 18001, NULL);
INSERT INTO media_cust_recomm_link (id, vhc_negotiation_id, cus_id, deleted) VALUES (18001, 18002, 202, NULL);

-- New section rows take their ids far above the seeded ones.
INSERT OR IGNORE INTO qiro_sequences (name, value) VALUES
    ('VHC_NEG_VEHICLE_SEQ', 99999), ('VHC_NEG_FINANCING_SEQ', 99999), ('VHC_NEG_COMPENSATION_SEQ', 99999);

-- The demo negotiations' history: one entry per version as it was written.
INSERT INTO vhc_negotiation_hist (negotiation_id, vhc_negotiation_guid, record_date, usr_id, status_id, state_id, memo, RECORD_CREATE_DATE, RECORD_CREATE_USR_ID, RECORD_CREATE_USR_NAME, RECORD_MODIFY_DATE, RECORD_MODIFY_USR_ID, RECORD_MODIFY_USR_NAME, GUID, SITE_ID, SERIAL_NUMBER, SERIAL_NUMBER_PREFIX, SERIAL_NUMBER_SERIAL, SERIAL_NUMBER_YEAR, SERIAL_NUMBER_REVISION, SUBSTATUS_ID, SALESMAN_USR_ID, ADMINISTRATOR_USR_ID, CUS_ID, CUS_CONTACT_ID, CUS_CONTACT_TYPE_ID, FIN_FINANCED_VEHICLE, FIN_MAX_PURCHASE_PRICE, FIN_MAX_SELF_SOURCE_AMOUNT, FIN_MAX_AMOUNT_PER_MONTH, MEDIA_ADVERTISING, MEDIA_CUSTOMER_RECOMMENDATION, MEDIA_OTHERS, MEDIA_TEST_VEHICLE_PROGRAM, MEDIA_EXTERNAL_RECOMMENDATION, MEDIA_INCOMING_CUSTOMER, MEDIA_RETURNING_CUSTOMER, MEDIA_WEB_INTEREST_CUSTOMER, MEDIA_SERVICE_REPAIR_CUSTOMER, MEDIA_IMPORTER_LEAD, REALIZE_USER_ID, REALIZE_DATE, DELAY_REASON_ID, DELAY_USER_ID, DELAY_DATE, DELAY_END_DATE, CANCEL_REASON_ID, CANCEL_USER_ID, CANCEL_DATE, DELETE_REASON_ID, DELETE_USER_ID, DELETE_DATE, CLOSE_USER_ID, CLOSE_DATE, PLAN_PURCHASE_DATE, NEXT_CALLBACK_DATE, NEXT_NEGOTIATION_DATE, range_id, no_of_vehicles, opportunity_rating, fleet_sales_opportunity, fleet_discount_percentage, snl_code, fleet_financing_company_id, activity_type_id, type_of_buyer_id, warranty_type_id, marketing_trigger_id, used_car_source_id, work_order_no, contract_no, offer_id)
SELECT id, guid, record_modify_date, record_modify_usr_id, status_id, state_id, memo, RECORD_CREATE_DATE, RECORD_CREATE_USR_ID, RECORD_CREATE_USR_NAME, RECORD_MODIFY_DATE, RECORD_MODIFY_USR_ID, RECORD_MODIFY_USR_NAME, GUID, SITE_ID, SERIAL_NUMBER, SERIAL_NUMBER_PREFIX, SERIAL_NUMBER_SERIAL, SERIAL_NUMBER_YEAR, SERIAL_NUMBER_REVISION, SUBSTATUS_ID, SALESMAN_USR_ID, ADMINISTRATOR_USR_ID, CUS_ID, CUS_CONTACT_ID, CUS_CONTACT_TYPE_ID, FIN_FINANCED_VEHICLE, FIN_MAX_PURCHASE_PRICE, FIN_MAX_SELF_SOURCE_AMOUNT, FIN_MAX_AMOUNT_PER_MONTH, MEDIA_ADVERTISING, MEDIA_CUSTOMER_RECOMMENDATION, MEDIA_OTHERS, MEDIA_TEST_VEHICLE_PROGRAM, MEDIA_EXTERNAL_RECOMMENDATION, MEDIA_INCOMING_CUSTOMER, MEDIA_RETURNING_CUSTOMER, MEDIA_WEB_INTEREST_CUSTOMER, MEDIA_SERVICE_REPAIR_CUSTOMER, MEDIA_IMPORTER_LEAD, REALIZE_USER_ID, REALIZE_DATE, DELAY_REASON_ID, DELAY_USER_ID, DELAY_DATE, DELAY_END_DATE, CANCEL_REASON_ID, CANCEL_USER_ID, CANCEL_DATE, DELETE_REASON_ID, DELETE_USER_ID, DELETE_DATE, CLOSE_USER_ID, CLOSE_DATE, PLAN_PURCHASE_DATE, NEXT_CALLBACK_DATE, NEXT_NEGOTIATION_DATE, range_id, no_of_vehicles, opportunity_rating, fleet_sales_opportunity, fleet_discount_percentage, snl_code, fleet_financing_company_id, activity_type_id, type_of_buyer_id, warranty_type_id, marketing_trigger_id, used_car_source_id, work_order_no, contract_no, offer_id FROM vhc_negotiation WHERE id IN (18001, 18002, 18003)
 ORDER BY id;

-- Documents printed for a negotiation from templates of type 4; two prints of the demo
-- negotiation (their templates are not among the demo's template files).
CREATE TABLE vhc_neg_print_hist (
    print_hist_id      INTEGER PRIMARY KEY,
    vhc_negotiation_id INTEGER NOT NULL,
    dot_guid           VARCHAR2(40),
    dot_name           VARCHAR2(255),
    dot_code           VARCHAR2(60),
    print_date         DATE,
    print_usr_name     VARCHAR2(100)
);
INSERT INTO vhc_neg_print_hist VALUES
    (18001, 18001, 'B18E0001C0DE4E6A9F1B2C3D4E5F6071', 'Tárgyalási napló összesítő', 'vhc_neg_summary',
     '2026-01-12 10:00:00', 'Kiss Anna'),
    (18002, 18002, 'B18E0009C0DE4E6A9F1B2C3D4E5F6079', 'Régi ajánlatkérő', 'vhc_neg_old_offer',
     '2026-01-20 14:30:00', 'Nagy Béla');

-- The manufacturer's lead system and the CRM code lists as the stand-in serves them
-- (switched on by installed_interface rows of "fordcz_lms_interface" and
-- "VehicleNegotiationInterface", which the demo does not install).
CREATE TABLE fordcz_lms_master (
    list_name   VARCHAR2(30) NOT NULL,
    id          INTEGER NOT NULL,
    description VARCHAR2(100),
    PRIMARY KEY (list_name, id)
);
INSERT INTO fordcz_lms_master VALUES ('REJECTION', 1, 'Nem elérhető'), ('REJECTION', 2, 'Már vásárolt'),
    ('FORM', 1, 'Ajánlatkérés'), ('FORM', 2, 'Próbaút igénylés'), ('CAMPAIGNE', 1, 'Tavaszi akció'),
    ('ORIGIN', 1, 'Weboldal'), ('SOURCE', 1, 'Importőr'), ('STATE', 1, 'Új'), ('STATE', 2, 'Folyamatban'),
    ('SALE_MAN', 2, 'Kiss Anna'), ('SALE_MAN', 3, 'Nagy Béla');
CREATE TABLE fordcz_lms_lead (
    negotiation_guid VARCHAR2(40) PRIMARY KEY,
    lead_id VARCHAR2(40), card_number VARCHAR2(40), jobcard_number VARCHAR2(40), rank VARCHAR2(20),
    customer_memo VARCHAR2(2000), priority VARCHAR2(20), internal_memo VARCHAR2(2000), rejection_id VARCHAR2(20),
    rejection_memo VARCHAR2(2000), lead_source_id VARCHAR2(20), campaign_id VARCHAR2(20), form_id VARCHAR2(20),
    origin_id VARCHAR2(20), state VARCHAR2(20), saleman_id VARCHAR2(20), create_date VARCHAR2(30),
    created_by VARCHAR2(100), modify_date VARCHAR2(30), modify_by VARCHAR2(100), selled_car_id VARCHAR2(40),
    surename VARCHAR2(100), forename VARCHAR2(100), tittle VARCHAR2(40), tittle_suffix VARCHAR2(40),
    gender VARCHAR2(10), salutation VARCHAR2(100), birthdate VARCHAR2(30), address VARCHAR2(200), city VARCHAR2(100),
    postcode VARCHAR2(20), country VARCHAR2(40), firm_flag VARCHAR2(10), company VARCHAR2(200), ico VARCHAR2(20),
    position VARCHAR2(100), phone VARCHAR2(40), email VARCHAR2(100)
);
CREATE TABLE vhc_neg_crm_code (
    list_name   VARCHAR2(40) NOT NULL,
    id          VARCHAR2(20) NOT NULL,
    description VARCHAR2(100),
    PRIMARY KEY (list_name, id)
);
INSERT INTO vhc_neg_crm_code VALUES ('opportunity_rating', 'HOT', 'Forró'), ('opportunity_rating', 'WARM', 'Langyos'),
    ('opportunity_rating', 'COLD', 'Hideg'), ('model_range', 'OCT', 'Octavia'), ('model_range', 'KOD', 'Kodiaq'),
    ('type_of_buyer', '1', 'Magánszemély'), ('type_of_buyer', '2', 'Cég'), ('warranty_type', '1', 'Gyári'),
    ('activity_type', '1', 'Bemutatótermi'), ('activity_type', '2', 'Telefonos'), ('used_car_source', '1', 'Beszámítás'),
    ('marketing_trigger', '1', 'Hírlevél');

-- The manufacturer CRM's lead of a negotiation (web address and lead id), as its
-- stand-in interface gives them.
CREATE TABLE vhc_neg_loc (
    vhc_negotiation_id INTEGER PRIMARY KEY,
    url                VARCHAR2(400),
    loc_id             VARCHAR2(40)
);
