-- The dealer's showroom offers as the importer's showroom traffic report keeps them (sent
-- once the dealer sends them), and the log of what the server sends to the Salesforce CRM.
CREATE TABLE yrc_showroom_traffic (
    id                INTEGER PRIMARY KEY,
    cus_id            INTEGER NOT NULL,
    site_id           INTEGER,
    cus_code          VARCHAR2(40),
    -- 0 private person, 1 sole trader, 2 company.
    cus_firm_flag     INTEGER,
    ofer_user_name    VARCHAR2(100),
    ofer_date         DATE NOT NULL,
    model             VARCHAR2(100),
    design            VARCHAR2(100),
    car_type          VARCHAR2(100),
    motor             VARCHAR2(100),
    color             VARCHAR2(100),
    disc_price_netto  NUMBER,
    disc_price_brutto NUMBER,
    send_date         DATE,
    send_usr_id       INTEGER
);
CREATE TABLE yrc_sf_log (
    id              INTEGER PRIMARY KEY,
    create_date     DATE NOT NULL,
    organization__c VARCHAR2(40),
    type            VARCHAR2(40),
    object          VARCHAR2(60),
    salesforce_id   VARCHAR2(40),
    qiro_id__c      VARCHAR2(40),
    doc             VARCHAR2(40),
    start_date      DATE,
    sent_date       DATE,
    error_date      DATE,
    error           VARCHAR2(2000),
    usr_id          INTEGER
);

-- Offers of the last weeks: two sent, three waiting (the dates move with the demo's day).
INSERT INTO yrc_showroom_traffic (id, cus_id, site_id, cus_code, cus_firm_flag, ofer_user_name, ofer_date, model,
                                  design, car_type, motor, color, disc_price_netto, disc_price_brutto, send_date)
VALUES
    (42001, 7301, 11, 'V-10452', 0, 'Kiss Péter', date('now', '-38 days'), 'Tucson', '5 ajtós SUV', 'Comfort',
     '1.6 T-GDi', 'Fantom fekete', 10629921, 13500000, date('now', '-35 days')),
    (42002, 7301, 11, 'V-10467', 2, 'Kiss Péter', date('now', '-20 days'), 'Kona', '5 ajtós crossover', 'Prime',
     '1.0 T-GDi', 'Atlas fehér', 8582677, 10900000, date('now', '-18 days')),
    (42003, 7301, 11, 'V-10471', 1, 'Nagy Éva', date('now', '-9 days'), 'i30', '5 ajtós ferdehátú', 'Smart',
     '1.5 DPi', 'Polar fehér', 6692913, 8500000, NULL),
    (42004, 7301, 11, 'V-10480', 0, 'Nagy Éva', date('now', '-4 days'), 'Bayon', '5 ajtós crossover', 'Comfort',
     '1.0 T-GDi', 'Aqua türkiz', 6299213, 8000000, NULL),
    (42005, 7301, 11, 'V-10483', 2, 'Kiss Péter', date('now', '-1 days'), 'Tucson', '5 ajtós SUV', 'Executive',
     '1.6 T-GDi HEV', 'Serenity fehér', 12590551, 15990000, NULL);
INSERT INTO yrc_sf_log (id, create_date, organization__c, type, object, salesforce_id, qiro_id__c, doc, start_date,
                        sent_date, error_date, error, usr_id) VALUES
    (42001, datetime('now', '-1 days'), 'HU-DEMO01', 'insert', 'Opportunity', '0065g00000ABCdEAAX', 'AJ-2026-0112',
     'AJ-2026-0112', datetime('now', '-1 days'), datetime('now', '-1 days'), NULL, 'OK', 1),
    (42002, datetime('now'), 'HU-DEMO01', 'update', 'Account', NULL, 'P-10480', 'P-10480', datetime('now'), NULL,
     datetime('now'), 'REQUIRED_FIELD_MISSING: Phone', 1);
