-- The manufacturer's warranty statements as the GWE import stores them: one row per
-- repair of a statement, whatever its section (paid, returned, under review, deleted,
-- scheduled for deletion, held by the dealer). A repair order number listed in the
-- refusal table makes the stand-in's insert procedure refuse that row (trying how an
-- import goes on past a refused row). Seed: one stored statement of the demo dealer with
-- a paid and two returned repairs, dated in the days before the database was made.

CREATE TABLE gwe_repairs_temp (
    id                    INTEGER PRIMARY KEY,
    statement_no          VARCHAR2(6) NOT NULL,
    file_creation_date    DATE,
    proc_date             DATE,
    repair_date           DATE,
    dealer_code           VARCHAR2(5),
    subdealer_code        VARCHAR2(5),
    geographic_sales_area VARCHAR2(3),
    section               VARCHAR2(2),
    record_type           VARCHAR2(1),
    ro_number             VARCHAR2(6),
    rpr_seq_number        VARCHAR2(2),
    vin                   VARCHAR2(17),
    online_batch_indc     VARCHAR2(1),
    repair_amount         NUMBER(16,4),
    vat_rate              NUMBER(16,4),
    vat_amount            NUMBER(16,4),
    cost_part             NUMBER(16,4),
    cost_labour           NUMBER(16,4),
    cost_other            NUMBER(16,4),
    cost_customer         NUMBER(16,4),
    cost_ford             NUMBER(16,4),
    paid_memo             VARCHAR2(1024),
    adjustment_comment    VARCHAR2(1024),
    error_memo            VARCHAR2(1024),
    system_or_dealer      VARCHAR2(8),
    sched_delete_date     DATE,
    import_date           DATE,
    usr_id                INTEGER
);
CREATE INDEX gwe_repairs_temp_statement ON gwe_repairs_temp (statement_no);

CREATE TABLE gwe_repairs_refusal (
    ro_number VARCHAR2(6) PRIMARY KEY,
    message   VARCHAR2(200)
);
INSERT INTO gwe_repairs_refusal (ro_number, message) VALUES ('999999', 'a javítás nem vehető fel');

INSERT INTO gwe_repairs_temp (id, statement_no, file_creation_date, proc_date, repair_date, dealer_code,
    subdealer_code, geographic_sales_area, section, record_type, ro_number, rpr_seq_number, vin,
    online_batch_indc, repair_amount, vat_rate, vat_amount, cost_part, cost_labour, cost_other, cost_customer,
    cost_ford, paid_memo, adjustment_comment, error_memo, import_date, usr_id)
VALUES
    (40701, '400701', date('now', '-20 days'), date('now', '-21 days'), date('now', '-40 days'), 'H1234', '', 'HU1',
     '01', 'E', '400701', '01', 'WF0AXXWPMAKA40701', 'B', 84500, 27, 22815, 52000, 30000, 2500, 0, 84500,
     'Olajszivattyú cseréje', NULL, NULL, date('now', '-19 days'), 1),
    (40702, '400701', date('now', '-20 days'), date('now', '-21 days'), date('now', '-35 days'), 'H1234', '', 'HU1',
     '02', 'R', '400702', '01', 'WF0DXXGAKDKA40702', 'B', 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL,
     'E104' || char(9) || 'Hiányzó munkalapszám', date('now', '-19 days'), 1),
    (40703, '400701', date('now', '-20 days'), date('now', '-21 days'), date('now', '-30 days'), 'H1234', '', 'HU1',
     '02', 'R', '400703', '02', 'WF0AXXWPMAKA40701', 'B', 0, 0, 0, 0, 0, 0, 0, 0, NULL, NULL,
     'E211' || char(9) || 'A munkaidő-norma túllépve', date('now', '-19 days'), 1);

-- Two closed Ford repair orders with warranty work for the send window: one not sent yet,
-- one sent already (listed under "Átadott"); the demo's service manager took them in.
INSERT INTO prefix (prefix_id, prefix_value, site_id, variable_symbol) VALUES (40711, 'GW', 1, 'W');
INSERT INTO car_type (cartype_id, code, description) VALUES (40711, 'FF', 'Focus Kombi');
INSERT INTO car (car_id, car_guid, vin_number, cartype_id, brand_id) VALUES
    (40711, '7E1C0A52-0000-4000-8000-000000040711', 'WF0FXXWPCFKA40711', 40711, 1),
    (40712, '7E1C0A52-0000-4000-8000-000000040712', 'WF0FXXWPCFKA40712', 40711, 1);
INSERT INTO workform (wkf_id, car_id, wkf_prefix, wkf_year, wkf_serial, cre_date, close_date, wkstat_id, km_no,
    site_id, brand_id, advisor, gwe_export_flag) VALUES
    (40711, 40711, 'GW', CAST(strftime('%Y', 'now', '-12 days') AS INTEGER), 711, datetime('now', '-14 days'),
     datetime('now', '-12 days'), 12, 48200, 1, 1, 3, NULL),
    (40712, 40712, 'GW', CAST(strftime('%Y', 'now', '-30 days') AS INTEGER), 712, datetime('now', '-32 days'),
     datetime('now', '-30 days'), 12, 91350, 1, 1, 3, 'y');
INSERT INTO job (job_id, wkf_id, gwe_repair_data_type, cre_date) VALUES
    (40711, 40711, '11', datetime('now', '-14 days')),
    (40712, 40712, '11', datetime('now', '-32 days'));
INSERT INTO work_item (witem_id, job_id, witype_id, description, quantity, price, labour_code, item_date) VALUES
    (40711, 40711, 2, 'Vízpumpa csere', 1.5, 14, '1107A', datetime('now', '-13 days')),
    (40712, 40712, 2, 'Kuplung szerkezet csere', 3, 14, '1602B', datetime('now', '-31 days'));
INSERT INTO witem_divide (witem_id, invitem_id, wptype_id) VALUES (40711, 0, 3), (40712, 0, 3);

-- The reply the stand-in of the manufacturer's paid-claims reconciliation gives a site
-- (none: "SUCCESS").
CREATE TABLE ows_reconciliation_reply (
    site_id INTEGER PRIMARY KEY,
    reply   VARCHAR2(400)
);
