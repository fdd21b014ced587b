-- The numbers under which the attachment lists show their owners: repair orders and
-- filings by prefix, year and serial; the negotiation logs, stock vouchers and rental
-- contracts an attachment may belong to.
ALTER TABLE workform ADD COLUMN wkf_prefix VARCHAR2(10);
ALTER TABLE workform ADD COLUMN wkf_year INTEGER;
ALTER TABLE workform ADD COLUMN wkf_serial INTEGER;
UPDATE workform SET wkf_prefix = 'MSZ', wkf_year = 2024, wkf_serial = 311 WHERE wkf_id = 1;
UPDATE workform SET wkf_prefix = 'MSZ', wkf_year = 2025, wkf_serial = 27 WHERE wkf_id = 2;

ALTER TABLE docketing ADD COLUMN filing_prefix VARCHAR2(10);
ALTER TABLE docketing ADD COLUMN filing_year INTEGER;
ALTER TABLE docketing ADD COLUMN filing_serial INTEGER;
ALTER TABLE docketing ADD COLUMN inv_id INTEGER;
UPDATE docketing SET filing_prefix = 'IKT', filing_year = 2026, filing_serial = 12 WHERE docketing_id = 1;

CREATE TABLE vhc_negotiation (
    id                   INTEGER PRIMARY KEY,
    serial_number        VARCHAR2(30),
    serial_number_prefix VARCHAR2(10),
    serial_number_year   INTEGER,
    serial_number_serial INTEGER,
    cus_id               INTEGER
);
CREATE TABLE voucher (
    voucher_id     INTEGER PRIMARY KEY,
    voucher_prefix VARCHAR2(10),
    voucher_year   INTEGER,
    voucher_serial INTEGER,
    cus_id         INTEGER
);
CREATE TABLE fa_contract (
    contract_id     INTEGER PRIMARY KEY,
    contract_number VARCHAR2(30),
    cus_id          INTEGER
);
