-- The reservation queue of new-vehicle deals: the queue's own column names on the shared
-- table, the vehicle groups deals are put into from the bulk result list, and a small
-- demo queue (three vehicles, Hungarian partners and handling users).

ALTER TABLE ncar_reserving RENAME COLUMN ncar_reserving_id TO id;
ALTER TABLE ncar_reserving RENAME COLUMN cus_id TO reserving_customer;
ALTER TABLE ncar_reserving RENAME COLUMN date_from TO reserving_date_begin;
ALTER TABLE ncar_reserving RENAME COLUMN date_to TO reserving_date_end;
ALTER TABLE ncar_reserving ADD COLUMN guid VARCHAR2(40);
ALTER TABLE ncar_reserving ADD COLUMN reserving_date DATE;
ALTER TABLE ncar_reserving ADD COLUMN dealer_usr_id INTEGER;

CREATE TABLE ncar_vehicle_group (
    id      INTEGER PRIMARY KEY,
    name    VARCHAR2(100) NOT NULL,
    memo    VARCHAR2(2000),
    deleted VARCHAR2(1)
);
CREATE TABLE ncar_vehicle_group_link (
    id                    INTEGER PRIMARY KEY,
    ncar_vehicle_group_id INTEGER NOT NULL,
    basic_data_id         VARCHAR2(40) NOT NULL,
    own_order_number      VARCHAR2(30)
);
CREATE UNIQUE INDEX ncar_vehicle_group_link_deal ON ncar_vehicle_group_link (ncar_vehicle_group_id, basic_data_id);
INSERT OR IGNORE INTO qiro_sequences (name, value) VALUES ('NCAR_VEHICLE_GROUP_LINK_SEQ', 99999),
    ('NCAR_VEHICLE_GROUP_SEQ', 99999);

INSERT INTO ncar_vehicle_group (id, name, memo) VALUES
    (17101, 'Flotta 2026 tavasz', 'Dunakanyar Flotta Kft. keretszerződés'),
    (17102, 'Bemutató autók', NULL);

-- Three free demo vehicles with a queue each.
INSERT INTO car (car_id, car_guid, lic_plate_num, vin_number, motor_serial, brand_id, fajta) VALUES
    (17101, 'C17101-0000-4000-8000-000000017101', NULL, 'WF0XXXGCDXR171010', 'M1DA171010', 1, '0'),
    (17102, 'C17102-0000-4000-8000-000000017102', NULL, 'WF0XXXGCDXR171020', 'M1DA171020', 1, '0'),
    (17103, 'C17103-0000-4000-8000-000000017103', NULL, 'WF0XXXGCDXR171030', 'XQDA171030', 1, '1');
INSERT INTO vehicle_order (vehicle_order_id, basic_data_id, car_guid, own_order_number, new_used_flag, brand_id,
                           site_id, customer_status, factory_order_number, model_id, tarolasi_lokator) VALUES
    (17101, '17101', 'C17101-0000-4000-8000-000000017101', 'UJ-2026-1711', 'new', 1, 1, 0, 'FRA2026171', 1, 'A-12'),
    (17102, '17102', 'C17102-0000-4000-8000-000000017102', 'UJ-2026-1712', 'new', 1, 1, 0, 'FRA2026172', 1, 'A-14'),
    (17103, '17103', 'C17103-0000-4000-8000-000000017103', 'UJ-2026-1713', 'new', 1, 1, 0, 'FRA2026173', 5, NULL);
INSERT INTO ncar_reserving (id, guid, ncar_basic_data_id, usr_id, reserving_date, reserving_date_begin,
                            reserving_date_end, reserving_customer, priority, memo) VALUES
    (17101, 'R17101-0000-4000-8000-000000017101', '17101', 3, '2026-12-14 09:15:00', '2026-12-14 00:00:00',
     '2026-12-28 00:00:00', 1, 1, 'Ezüst színben kéri, téli kerékkel'),
    (17102, 'R17102-0000-4000-8000-000000017102', '17101', 4, '2026-12-15 14:40:00', '2026-12-28 00:00:00',
     '2027-01-11 00:00:00', 101, 2, 'Lízinggel vásárolna'),
    (17103, 'R17103-0000-4000-8000-000000017103', '17101', 3, '2026-11-10 10:00:00', '2026-11-10 00:00:00',
     '2026-11-17 00:00:00', 6, 0, 'Visszalépett'),
    (17104, 'R17104-0000-4000-8000-000000017104', '17102', 5, '2026-12-16 11:05:00', '2026-12-16 00:00:00',
     '2026-12-30 00:00:00', 2, 1, 'Flottás igény, 3 db'),
    (17105, 'R17105-0000-4000-8000-000000017105', '17103', 4, '2026-12-18 16:20:00', '2026-12-18 00:00:00',
     '2027-01-08 00:00:00', 6, 1, NULL);

-- The deal states the card's status actions move to, named like the others.
INSERT OR IGNORE INTO ncar_customer_status (id) VALUES (6), (90), (91), (99), (100);
INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'NCAR_CUSTOMER_STATUS', s.lang_id, s.record_id, s.description FROM (
    SELECT 1 lang_id, 6 record_id, 'Lezárt' description UNION ALL SELECT 1, 90, 'Felfüggesztett'
    UNION ALL SELECT 1, 91, 'Felvett' UNION ALL SELECT 1, 99, 'Törölt' UNION ALL SELECT 1, 100, 'Más dealernek átadott'
    UNION ALL SELECT 2, 6, 'Closed' UNION ALL SELECT 2, 90, 'Suspended' UNION ALL SELECT 2, 91, 'Taken in'
    UNION ALL SELECT 2, 99, 'Deleted' UNION ALL SELECT 2, 100, 'Handed over to another dealer') s
WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE upper(p.table_id) = 'NCAR_CUSTOMER_STATUS'
                  AND p.lang_id = s.lang_id AND p.record_id = s.record_id);

-- The claim types the deal card's claim buttons create (an action claim type exists).
INSERT INTO vhc_claim_type (claim_type_id, claim_type_code, in_out) VALUES
    (17101, 'vhc_claim_type_fin_comm', 1), (17102, 'vhc_claim_type_tpi_comm', 1),
    (17103, 'vhc_claim_type_casco_comm', 1), (17104, 'vhc_claim_type_fleet', 1);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('VHC_CLAIM_TYPE', 1, 17101, 'Finanszírozási jutalék visszaigénylés'),
    ('VHC_CLAIM_TYPE', 1, 17102, 'KGFB jutalék visszaigénylés'),
    ('VHC_CLAIM_TYPE', 1, 17103, 'Casco jutalék visszaigénylés'),
    ('VHC_CLAIM_TYPE', 1, 17104, 'Flotta visszaigénylés'),
    ('VHC_CLAIM_TYPE', 2, 17101, 'Financing commission claim'), ('VHC_CLAIM_TYPE', 2, 17102, 'TPI commission claim'),
    ('VHC_CLAIM_TYPE', 2, 17103, 'Casco commission claim'), ('VHC_CLAIM_TYPE', 2, 17104, 'Fleet claim');

-- The employee group whose members close and reopen deal cards.
INSERT INTO custype (custype_id, code, description, custype_code, standard_flag) VALUES
    (17101, 'LZR', 'Kartonlezárók', 12, 's');
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('CUSTYPE', 1, 17101, 'Kartonlezárók'), ('CUSTYPE', 2, 17101, 'Card closers');

-- The stock-financing types of new vehicles with the account and the partner their
-- factory invoices are paid to.
CREATE TABLE ncar_finance_type (
    id          INTEGER PRIMARY KEY,
    name        VARCHAR2(100) NOT NULL,
    account_no  VARCHAR2(40),
    supplier_id INTEGER
);
INSERT INTO ncar_finance_type (id, name, account_no, supplier_id) VALUES
    (1, 'Saját finanszírozás', NULL, NULL), (2, 'Gyártói készletfinanszírozás', '11773016-01234567-00000000', 3);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('NCAR_FINANCE_TYPE', 1, 1, 'Saját finanszírozás'), ('NCAR_FINANCE_TYPE', 1, 2, 'Gyártói készletfinanszírozás');
UPDATE vehicle_order SET ncar_finance_type_id = 2 WHERE vehicle_order_id = 17102;
