-- Supplier invoices scanned and read in an outside system: the queue of their header
-- data, their vehicle lines, and the booking settings per supplier that recording uses.
-- Recording an entry gives it its invoice id, or the error that stopped it.
CREATE TABLE ext_scanned_invoice (
    id                        INTEGER PRIMARY KEY,
    create_date               DATE NOT NULL,
    supplier_name             VARCHAR2(100),
    supplier_vat_id           VARCHAR2(30),
    invoice_number            VARCHAR2(40),
    inv_reg_num               VARCHAR2(40),
    no_stock_voucher          VARCHAR2(1),
    error_id                  VARCHAR2(20),
    error_str                 VARCHAR2(400),
    error_val                 VARCHAR2(100),
    invoice_create_date       VARCHAR2(20),
    invoice_due_date          VARCHAR2(20),
    invoice_total_without_vat VARCHAR2(30),
    invoice_total_vat         VARCHAR2(30),
    invoice_total_wit_vat     VARCHAR2(30),
    supplier_iban             VARCHAR2(40),
    customer_name             VARCHAR2(100),
    customer_vat_id           VARCHAR2(30),
    order_number              VARCHAR2(40),
    invoice_currency          VARCHAR2(3),
    invoice_issue_country     VARCHAR2(2),
    vehicle_warranty          VARCHAR2(1),
    document_type             VARCHAR2(20),
    original_invoice          VARCHAR2(40),
    inv_id                    INTEGER,
    proc_book_id              INTEGER,
    proc_claim_type_id        INTEGER,
    proc_description          VARCHAR2(40)
);
CREATE TABLE ext_scanned_invoice_vin (
    invoice_id INTEGER NOT NULL REFERENCES ext_scanned_invoice (id),
    vin        VARCHAR2(30) NOT NULL,
    amount     NUMBER(18,2)
);
CREATE TABLE ext_scanned_inv_setting (
    id              INTEGER PRIMARY KEY,
    cus_id          INTEGER NOT NULL,
    cus_tax_id      VARCHAR2(30),
    prefix          VARCHAR2(10),
    prefix_eu       VARCHAR2(10),
    type            VARCHAR2(10),
    book_code       VARCHAR2(20),
    book_code_crdnt VARCHAR2(20),
    text            VARCHAR2(100),
    text_crdnt      VARCHAR2(100),
    costcover_code  VARCHAR2(20),
    vat_name        VARCHAR2(20),
    vat_name_0      VARCHAR2(20)
);

INSERT INTO ext_scanned_invoice (id, create_date, supplier_name, supplier_vat_id, invoice_number, inv_reg_num,
    no_stock_voucher, invoice_create_date, invoice_due_date, invoice_total_without_vat, invoice_total_vat,
    invoice_total_wit_vat, supplier_iban, customer_name, customer_vat_id, order_number, invoice_currency,
    invoice_issue_country, vehicle_warranty, document_type) VALUES
    (37801, datetime('now', 'start of day', '-2 days'), 'Auto Import Slovakia s.r.o.', 'SK2021234567', 'FA-2026-1187',
     'IK-37801', 'N', date('now', '-4 days'), date('now', '+26 days'), '24 500,00', '4 900,00', '29 400,00',
     'SK3111000000002612345678', 'Demo Autóház Kft.', 'HU12345678', 'R-2026/221', 'EUR', 'SK', 'N', 'INVOICE'),
    (37802, datetime('now', 'start of day', '-1 days'), 'Alkatrész Nagyker Zrt.', 'HU23456789', 'AN-88120',
     'IK-37802', 'Y', date('now', '-3 days'), date('now', '+12 days'), '412 000', '111 240', '523 240',
     'HU42117730161111101800000000', 'Demo Autóház Kft.', 'HU12345678', NULL, 'HUF', 'HU', 'N', 'INVOICE'),
    (37803, datetime('now', 'start of day', '-1 days'), 'Alkatrész Nagyker Zrt.', 'HU23456789', 'AN-88120/J',
     'IK-37803', 'Y', date('now', '-1 days'), date('now', '+14 days'), '-12 000', '-3 240', '-15 240',
     'HU42117730161111101800000000', 'Demo Autóház Kft.', 'HU12345678', NULL, 'HUF', 'HU', 'N', 'CREDIT_NOTE');
INSERT INTO ext_scanned_invoice_vin (invoice_id, vin, amount) VALUES
    (37801, 'TMBJG7NE5L0123456', 18500), (37801, 'TMBJG7NE5L0123457', 6000);
INSERT INTO ext_scanned_inv_setting (id, cus_id, cus_tax_id, prefix, prefix_eu, type, book_code, book_code_crdnt, text,
    text_crdnt, costcover_code, vat_name, vat_name_0) VALUES
    (37801, 3, 'HU23456789', 'BE', 'BEU', 'A', 'ALK', 'ALKJ', 'Alkatrész beszerzés', 'Alkatrész jóváírás', '03', '27%',
     'AAM');
