-- The importer's new-vehicle reports, as the stand-in of the importer keeps them: the rows
-- of the sales and the company-car report (one per vehicle the importer invoiced to a
-- dealer, with the retail data the dealer enters), the rows of the expected-sales report
-- (the dealer's forecast per vehicle) and the heads that a dealer closes rows into and the
-- importer takes over. A row is open while its report_head_id is empty or not above 0.
-- The vehicle's names are kept on the row as the report lists them.

CREATE TABLE yrc_ncar_sell_report_head (
    report_head_id INTEGER PRIMARY KEY,
    -- "S" the sales report, "C" the company-car report, "E" the expected-sales report.
    report_type    VARCHAR2(1) NOT NULL,
    cus_id         INTEGER NOT NULL,
    site_id        INTEGER,
    vehicle_type   INTEGER,
    report_date    DATE NOT NULL,
    report_user    INTEGER,
    finalize_date  DATE,
    finalize_user  INTEGER
);

CREATE TABLE yrc_ncar_sell_report (
    id                    INTEGER PRIMARY KEY,
    report_type           VARCHAR2(1) NOT NULL DEFAULT 'S',
    report_head_id        INTEGER REFERENCES yrc_ncar_sell_report_head (report_head_id),
    basic_data_id         VARCHAR2(40) NOT NULL,
    cus_id                INTEGER NOT NULL,
    site_id               INTEGER,
    order_no              VARCHAR2(20),
    vin                   VARCHAR2(20),
    customer_status       INTEGER,
    new_used_flag         VARCHAR2(4),
    model                 VARCHAR2(100),
    model_year            VARCHAR2(100),
    design                VARCHAR2(100),
    car_type              VARCHAR2(100),
    motor                 VARCHAR2(100),
    color                 VARCHAR2(100),
    perform_date          DATE,
    program_name          VARCHAR2(100),
    special_program       VARCHAR2(1),
    cus_inv_number        VARCHAR2(40),
    cus_inv_date          DATE,
    retail_date           DATE,
    cus_inv_car_value     NUMBER,
    cus_inv_accesrs_value NUMBER,
    -- 0 private person, 1 sole trader, 2 company.
    cus_firm_flag         INTEGER,
    -- 0 cash, 1 leasing, 2 credit, 3 long-term rental.
    cus_sale_type         INTEGER,
    imp_cc_memo           VARCHAR2(2000),
    usr_id                INTEGER,
    record_date           DATE
);
CREATE INDEX yrc_ncar_sell_report_vehicle ON yrc_ncar_sell_report (basic_data_id);

CREATE TABLE yrc_ncar_expected_sell_report (
    id                        INTEGER PRIMARY KEY,
    report_head_id            INTEGER REFERENCES yrc_ncar_sell_report_head (report_head_id),
    basic_data_id             VARCHAR2(40) NOT NULL UNIQUE,
    cus_id                    INTEGER NOT NULL,
    site_id                   INTEGER,
    order_no                  VARCHAR2(20),
    vin                       VARCHAR2(20),
    customer_status           INTEGER,
    model                     VARCHAR2(100),
    color                     VARCHAR2(100),
    -- 1 stock, 2 contracted.
    dlr_customer_status       INTEGER,
    dlr_vegszerzodes_date     DATE,
    dlr_expected_release_date DATE,
    dlr_expected_release_memo VARCHAR2(2000),
    vhc_location_name         VARCHAR2(100),
    contract_dealer_usr_id    INTEGER,
    manual                    VARCHAR2(1),
    precontract               VARCHAR2(1),
    usr_id                    INTEGER,
    record_date               DATE
);
INSERT INTO qiro_sequences (name, value) VALUES
    ('YRC_NCAR_SELL_REPORT_HEAD_SEQ', 100000), ('YRC_NCAR_SELL_REPORT_SEQ', 100000),
    ('YRC_NCAR_EXPECTED_SELL_REPORT_SEQ', 100000);

-- The demo dealer's sales report: one vehicle reported and closed into a head, one still
-- waiting for its retail data.
INSERT INTO yrc_ncar_sell_report_head (report_head_id, report_type, cus_id, site_id, vehicle_type, report_date,
                                       report_user) VALUES
    (1, 'S', 7301, 11, 1, '2025-10-31 16:40:00', 501);
INSERT INTO yrc_ncar_sell_report (id, report_type, report_head_id, basic_data_id, cus_id, site_id, order_no, vin,
                                  customer_status, new_used_flag, model, model_year, design, car_type, motor, color,
                                  perform_date, program_name, special_program, cus_inv_number, cus_inv_date,
                                  retail_date, cus_inv_car_value, cus_inv_accesrs_value, cus_firm_flag, cus_sale_type,
                                  usr_id, record_date) VALUES
    (1, 'S', 1, '{7A0C1E52-3B11-4D2A-9E41-000000000001}', 7301, 11, 'IMP-25-0412', 'TMAH351AGSJ250412', 1, 'new',
     'Tucson', '2025', '5 ajtós SUV', 'Comfort', '1.6 T-GDi', 'Fantom fekete', '2025-09-18 00:00:00', NULL, NULL,
     'SZ-2025-000801', '2025-10-14 00:00:00', '2025-10-15 00:00:00', 11250000, 185000, 0, 1, 501,
     '2025-10-15 09:30:00'),
    (2, 'S', NULL, '{7A0C1E52-3B11-4D2A-9E41-000000000002}', 7301, 11, 'IMP-25-0433', 'TMAH351AGSJ250433', 0, 'new',
     'Kona', '2025', '5 ajtós crossover', 'Prime', '1.0 T-GDi', 'Atlas fehér', '2025-10-09 00:00:00', 'Demo program',
     'y', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, '2025-10-09 12:00:00');
