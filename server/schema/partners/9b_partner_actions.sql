-- The partner register's actions on chosen partners: the tables whose documents keep a
-- partner from being deleted (customer_vouchers names one of them) and the queue of
-- partners handed over to the other systems (SYNC_CUSTOMER).

INSERT INTO tables (table_id, table_name, logged, log_key_column)
SELECT (SELECT max(table_id) + 1 FROM tables), 'VOUCHER', NULL, 'voucher_id'
 WHERE NOT EXISTS (SELECT 1 FROM tables WHERE table_name = 'VOUCHER');
INSERT INTO tables (table_id, table_name, logged, log_key_column)
SELECT (SELECT max(table_id) + 1 FROM tables), 'CAR', NULL, 'car_id'
 WHERE NOT EXISTS (SELECT 1 FROM tables WHERE table_name = 'CAR');
INSERT INTO tables (table_id, table_name, logged, log_key_column)
SELECT (SELECT max(table_id) + 1 FROM tables), 'INVOICE', NULL, 'inv_id'
 WHERE NOT EXISTS (SELECT 1 FROM tables WHERE table_name = 'INVOICE');

CREATE TABLE customer_sync_queue (
    id        INTEGER PRIMARY KEY,
    cus_id    INTEGER NOT NULL,
    queued_at DATE,
    user_id   INTEGER
);

-- Kovács Péter asked for the "repair done" messages and has a code in the importer's
-- system.
INSERT INTO ziz_type_lnk (cus_id, ziz_type_id) VALUES (101, 1);
INSERT INTO partner_outer (id, cus_id, customer_code, assoc_type, brand_id)
SELECT coalesce(max(id), 0) + 1, 101, 'VW-0041187', 'VOLKSWAGEN', NULL FROM partner_outer;

-- The data controllers' register is kept under this right (the administrator holds it).
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('func_car_discount_edit', 'Kedvezmények és adatkezelők szerkesztése');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'func_car_discount_edit');

-- The brands each data controller is responsible for (one controller per brand).
CREATE TABLE data_controller_brand (
    controller_id INTEGER NOT NULL,
    brand_id      INTEGER NOT NULL,
    PRIMARY KEY (controller_id, brand_id)
);
INSERT INTO data_controller_brand (controller_id, brand_id) VALUES (1, 1);

-- Messages sent to Kovács Péter: the notice of his finished repair (event of repair
-- order 4790) and a test message without an event.
INSERT INTO ziz (id, sender_id, recipient_id, ziz_type_id, ziz_status, ziz_recipient, ziz_text, sender_email,
                 note_int1, note_int2, note_str1, note_str2, date_new, date_processed, date_sent, date_failed) VALUES
    (9101, 1, 101, 1, 50, '+36 30 555 1101', 'Tisztelt Kovács Péter! Gépjárművének javítása elkészült.', NULL, 0, 0,
     NULL, NULL, '2026-12-10 09:00:00', '2026-12-10 09:00:05', '2026-12-10 09:00:09', NULL),
    (9102, 1, 101, 3, 90, 'kovacs.peter@example.hu', 'Próbaüzenet a levelezés beállításához.', 'szerviz@example.hu',
     0, 0, NULL, NULL, '2026-12-11 14:30:00', '2026-12-11 14:30:02', NULL, '2026-12-11 14:30:07');
INSERT INTO ziz_event (id, event, ziz_type_id) VALUES (9101, '4790', 1);
INSERT INTO ziz_event_lnk (event_id, ziz_id) VALUES (9101, 9101);

-- Partners marked for the salesman's tablet (Salesforce connector).
CREATE TABLE customer_tablet_queue (
    id        INTEGER PRIMARY KEY,
    cus_id    INTEGER NOT NULL,
    user_id   INTEGER,
    queued_at DATE
);
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (95231, 100, 'qiroconnect_salesforce_tablet_enabled', 'F', NULL, NULL, NULL, 'Partner küldése a tabletre (Salesforce)');

-- The Slovak company register and company-finance site the card's buttons search, and
-- the Czech register's unreliable VAT payers the stand-in answers about.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (95232, 100, 'orsr_sk_url', 'S', NULL, NULL, 'https://www.orsr.sk/', 'Szlovák cégnyilvántartás címe'),
    (95233, 100, 'finstat_sk_url', 'S', NULL, NULL, 'https://finstat.sk/', 'Szlovák céginformációs oldal címe'),
    (95234, 100, 'finstat_use', 'F', NULL, NULL, NULL, 'Cégnyilvántartás összevetése');
CREATE TABLE cz_vat_payer (
    dic       VARCHAR2(20) PRIMARY KEY,
    status    VARCHAR2(10) NOT NULL,
    office    VARCHAR2(10),
    published VARCHAR2(10)
);
INSERT INTO cz_vat_payer (dic, status, office, published) VALUES
    ('CZ25596641', 'NE', '451', NULL),
    ('CZ27082440', 'ANO', '13', '2026-03-02');

-- The requests of the maker's OneDoc deep link.
CREATE TABLE onedoc_request (
    id           INTEGER PRIMARY KEY,
    cus_id       INTEGER NOT NULL,
    user_id      INTEGER,
    requested_at DATE
);
