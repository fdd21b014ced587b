-- The dealer-data export: two receiving organisations of the demo, the exported marks
-- of customers and workers, the export log per log type with its size limit, and the
-- rights of the export window.

ALTER TABLE cus_history ADD COLUMN exported VARCHAR2(1);
ALTER TABLE cus_link ADD COLUMN exported VARCHAR2(1);

INSERT OR IGNORE INTO tables (table_id, table_name) VALUES (37007, 'KOMPENZAL');

-- A group accounting system that takes documents and the partners, and an importer's
-- data collector that takes the partners, workers, partner merges, deleted vouchers and
-- the new-vehicle range (its stock-change box opens, but it takes no stock changes).
INSERT INTO organization (org_id, org_name, export_logtype, need_invoice, nedd_internal_voucher, need_voucher,
                          need_stock_change, need_bank, need_penztar, need_cus, del_biz, need_customer, need_worker,
                          need_tipusvalasztek)
VALUES
    (37001, 'Csoportközponti könyvelés', 37001, '37001', '37002', NULL, '37006', '37005', '37003', NULL, NULL,
     'y', 'y', NULL),
    (37002, 'Importőri adatgyűjtő', 37002, NULL, NULL, 'y', NULL, NULL, NULL, '37004', 'y', 'y', 'y', 'y');

-- A branch recorded as a partner of its own, merged into its company, and two deleted
-- vouchers still to be reported: an invoice and a compensation.
INSERT INTO cus_osszevez (id, regi_cus_id, regi_cus_name, uj_cus_id, uj_cus_name, record_create_date,
                          record_create_user_name, record_create_site_code)
VALUES (37001, 7, 'Dunakanyar Flotta Kft. Győri fióktelep', 2, 'Dunakanyar Flotta Kft.', '2026-02-10 09:15:00',
        'admin', '001');
INSERT INTO items_sent_del (items_sent_del_id, table_id, identifier, sent_date) VALUES
    (37001, '9402', '77', NULL),
    (37002, '37007', '123', NULL);

-- The demo workstation may take data of a remote export.
UPDATE terminal SET can_import = 'YY' WHERE computer_name = 'DEMO-PC';

-- One row per start, end, stop or failure of a run, by log type (export_data_type).
CREATE TABLE modul_export_status_log (
    export_own_id    INTEGER PRIMARY KEY,
    export_id        VARCHAR2(20),
    export_data_type INTEGER,
    export_type      VARCHAR2(20),
    export_what      VARCHAR2(60),
    export_from      VARCHAR2(200),
    export_to        VARCHAR2(400),
    org_id           INTEGER,
    org_names        VARCHAR2(100),
    export_desc      VARCHAR2(100),
    export_date      DATE DEFAULT (datetime('now', 'localtime'))
);
INSERT INTO qiro_sequences (name, value) VALUES ('MODUL_EXPORT_STATUS_LOG_SEQ', 100000);
INSERT INTO modul_export_status_log (export_own_id, export_id, export_data_type, export_type, export_what,
                                     export_from, export_to, org_id, org_names, export_desc, export_date)
VALUES
    (37001, 'id', 37001, 'file', '1TS2J', 'iroda-01(192.168.10.21)', '/srv/export/kozpont', 37001,
     'Csoportközponti könyvelés', 'Export Start', '2026-01-05 07:30:00'),
    (37002, 'id', 37001, 'file', '1TS2J', 'iroda-01(192.168.10.21)', '/srv/export/kozpont', 37001,
     'Csoportközponti könyvelés', 'Export End', '2026-01-05 07:31:12');

-- How many rows the log of a log type keeps.
CREATE TABLE maximum_recno_inlogs (
    log_id INTEGER PRIMARY KEY,
    max_no INTEGER
);
INSERT INTO maximum_recno_inlogs VALUES (37001, 100), (37002, 50);

-- No partner has been exported yet; of the workers two are still to be sent.
UPDATE cus_link SET exported = '*' WHERE cus_link_id NOT IN (2, 3);

-- The administrator exports (the partners too, which "customer_export" allows).
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('exporting', 'Adatexport a fogadó szervezetnek');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'exporting');

-- The BM90 service statistics of a period as the server computes them (PRE_BMI_DATA
-- answers the id of a result kept here; the demo organisations take no BM90).
CREATE TABLE IF NOT EXISTS bmi_head (
    bmi_id   INTEGER PRIMARY KEY,
    fromdate DATE,
    todate   DATE
);
CREATE TABLE IF NOT EXISTS bmi_items (
    bmi_id INTEGER NOT NULL,
    code   VARCHAR2(20) NOT NULL,
    value1 NUMBER,
    value2 NUMBER
);
