-- The partner card's pages: the balances a partner's card shows (per kind of ledger,
-- with the overdue part), the supplier ledger of incoming invoices, the tenders of a
-- partner with their state and vehicle, and Kovács Péter's groups, relations and tasks.

-- Kinds: 1 outgoing stock, 2 service, 5 advances, 7 other, 8 and 9 vehicles, 10 rental,
-- 22 opening balance; a negative amount is a credit in the partner's favour.
CREATE TABLE customer_balance (
    cus_id         INTEGER NOT NULL,
    kind           INTEGER NOT NULL,
    amount         NUMBER(16,2) NOT NULL,
    overdue_amount NUMBER(16,2),
    PRIMARY KEY (cus_id, kind)
);
INSERT INTO customer_balance VALUES
    (101, 1, 60960, 60960),
    (101, 2, 160655, 0),
    (101, 5, -200000, -200000),
    (101, 7, 5000, NULL),
    (101, 8, 1500000, 500000),
    (101, 9, 250000, 0),
    (101, 10, 35000, 35000),
    (101, 22, 12000, 12000),
    (104, 1, 820000, 320000),
    (104, 2, 415000, 0);

-- The supplier ledger: invoice and settled amounts with the payment deadline.
CREATE TABLE folyoszamla (
    folyoszamla_id INTEGER PRIMARY KEY,
    cus_id         INTEGER NOT NULL,
    szamlaszam     VARCHAR2(30),
    s_szamla_ert   NUMBER(16,2),
    s_kiegy_ert    NUMBER(16,2),
    fiz_hat        DATE
);
INSERT INTO folyoszamla VALUES
    (1, 101, 'BSZ-2025/000118', 85000, 0, '2025-02-10 00:00:00'),
    (2, 101, 'BSZ-2025/000131', 42000, 12000, '2099-12-31 00:00:00'),
    (3, 101, 'BSZ-2024/000099', 30000, 30000, '2024-11-30 00:00:00'),
    (4, 104, 'BSZ-2025/000140', 240000, 240000, '2025-03-15 00:00:00');

-- Tenders: the partner, the state (1 live, 2 not realised, 3 realised), the vehicle and
-- its gross list price.
ALTER TABLE ncar_bid ADD COLUMN cus_id INTEGER;
ALTER TABLE ncar_bid ADD COLUMN bid_status INTEGER;
ALTER TABLE ncar_bid ADD COLUMN ncar_basic_datas_id INTEGER;
ALTER TABLE ncar_bid ADD COLUMN model_id INTEGER;
ALTER TABLE ncar_bid ADD COLUMN car_type_id INTEGER;
ALTER TABLE ncar_bid ADD COLUMN design_id INTEGER;
ALTER TABLE ncar_bid ADD COLUMN list_price_full_br NUMBER(16,2);
UPDATE ncar_bid SET cus_id = 101, bid_status = 3, ncar_basic_datas_id = 3, model_id = 1, car_type_id = 1,
                    design_id = 1, list_price_full_br = 9490000 WHERE bid_id = 1;
UPDATE ncar_bid SET cus_id = 101, bid_status = 2, model_id = 2, car_type_id = 3, design_id = 1,
                    list_price_full_br = 13290000 WHERE bid_id = 2;
UPDATE ncar_bid SET cus_id = 101, bid_status = 1, model_id = 2, car_type_id = 4, design_id = 1,
                    list_price_full_br = 14150000 WHERE bid_id = 3;
UPDATE ncar_bid SET cus_id = 104, bid_status = 1, model_id = 1, car_type_id = 2, design_id = 2,
                    list_price_full_br = 10990000 WHERE bid_id = 4;

-- The invoice types' names as the lists show them.
INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'INV_TYPE', 1, inv_type_id, description FROM inv_type
 WHERE NOT EXISTS (SELECT 1 FROM params_name p WHERE p.table_id = 'INV_TYPE' AND p.lang_id = 1
                                                 AND p.record_id = inv_type.inv_type_id);

-- Kovács Péter: a private person, owner of Tóth és Társa Bt., with his wife as a
-- relation below him and an earlier relation deleted; a done and an open task.
INSERT INTO custype_link (cus_id, custype_id, deleted) VALUES (101, 1, NULL);
INSERT INTO cus_tree (id, cus_contact_type_id, cus_1, cus_2, postal_contact_type, deleted, default_flag) VALUES
    (8601, 1, 105, 101, NULL, NULL, 'y'),
    (8602, 1, 101, 102, 'y', NULL, 'y'),
    (8603, 1, 101, 112, NULL, 'y', NULL);
INSERT INTO task (task_id, orig_task_id, start_time, end_time, lastmod_date, registration_date, task_status_id,
                  task_type_id, subject, notes, usr_id, mandator, administrator, link_customer)
VALUES (8601, 8601, '2025-03-12 09:00:00', '2025-03-12 09:30:00', '2025-03-12 10:00:00', '2025-03-10 14:20:00', 2, 3,
        'Szervizidőpont egyeztetése', 'Olajcsere és fékbetét csere', 1, 2, 1, 101),
       (8602, 8602, '2031-01-10 10:00:00', '2031-01-10 10:30:00', '2025-06-20 11:00:00', '2025-06-20 10:45:00', 1, 3,
        'Téligumi ajánlat', 'Ajánlat küldése a Focus téli kerekeire', 1, 6, 6, 101);

-- The card's data-protection page is shown, and a permission is valid for a year.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description, all_brand,
                           all_site) VALUES
    (8601, 100, 'customer_visible_frames_pdp', 'F', 'y', NULL, NULL, 'Partner: adatkezelés', 'y', 'y'),
    (8602, 100, 'pdp_licence_end_days', 'N', NULL, 365, NULL, 'Adatkezelési engedély érvényessége (nap)', 'y', 'y');

-- The kinds of a partner's further addresses; "post" is the postal address, of which a
-- partner has one at most.
CREATE TABLE IF NOT EXISTS cus_address_type (
    cus_address_type_id   INTEGER PRIMARY KEY,
    cus_address_type_code VARCHAR2(40),
    deleted               VARCHAR2(1),
    description           VARCHAR2(255),
    memo                  VARCHAR2(1024)
);
INSERT INTO cus_address_type (cus_address_type_id, cus_address_type_code, description) VALUES
    (1, 'post', 'Levelezési cím'),
    (2, 'ship', 'Szállítási cím'),
    (3, 'site', 'Telephely');
INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'CUS_ADDRESS_TYPE', 1, cus_address_type_id, description FROM cus_address_type;

-- E-mail addresses: the validations the exchange service recorded per address, the
-- name of the invoice-notification role and of the two validation states.
CREATE TABLE email_validation_history (
    id              INTEGER PRIMARY KEY,
    e_mail          VARCHAR2(200) NOT NULL,
    validation_date DATE
);
INSERT INTO email_validation_history (e_mail, validation_date) VALUES
    ('info@autohazkelet.hu', '2025-02-03 10:15:00');
INSERT INTO params_name (table_id, lang_id, record_guid, description) VALUES
    ('EMAIL_ROLE', 1, 'invoice_notification', 'Számla értesítés emailben'),
    ('INVOICE_HEADERS', 1, 'validated', 'Validált'),
    ('INVOICE_HEADERS', 1, 'not_validated', 'Nem validált');

-- Satisfaction surveys: who asked (a worker), whether the partner was satisfied, the
-- grade, the deletion mark and the record's global id; two surveys of Kovács Péter.
ALTER TABLE customer_csi_data ADD COLUMN guid VARCHAR2(40);
ALTER TABLE customer_csi_data ADD COLUMN user_id INTEGER;
ALTER TABLE customer_csi_data ADD COLUMN satisfied VARCHAR2(1);
ALTER TABLE customer_csi_data ADD COLUMN rate INTEGER;
ALTER TABLE customer_csi_data ADD COLUMN deleted VARCHAR2(1);
INSERT INTO customer_csi_data (id, partner_id, category_id, branch_id, channel_id, csi_date, memo, user_id, satisfied,
                               rate, guid) VALUES
    (8601, 101, 1, 2, 1, '2025-03-20 00:00:00', 'Gyors és pontos szerviz.', 2, 'Y', 5,
     'C5100000-8601-4000-8000-000000008601'),
    (8602, 101, 2, 1, 2, '2025-06-25 00:00:00', 'Az ajánlat későn érkezett.', 4, 'N', 2,
     'C5100000-8602-4000-8000-000000008602');
