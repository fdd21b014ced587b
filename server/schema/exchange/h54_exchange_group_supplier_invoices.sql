-- The supplier invoices of the dealer group's own system, as InvoiceDocument reaches them,
-- and the documents the dealer took over from it into temporary goods movements.
CREATE TABLE group_supplier_invoice (
    id                  INTEGER PRIMARY KEY,
    registration_number VARCHAR2(30),
    supplier_name       VARCHAR2(100),
    supplier_tax_number VARCHAR2(20),
    supplier_code_idr   VARCHAR2(20),
    consumer_name       VARCHAR2(100),
    consumer_code_idr   VARCHAR2(20),
    account             VARCHAR2(40),
    net_value           NUMBER(18,2),
    vat_amount          NUMBER(18,2),
    currency            VARCHAR2(3),
    currency_rate       NUMBER(18,4),
    payment             VARCHAR2(20),
    payment_due_date    VARCHAR2(20),
    date_of_fulfilment  VARCHAR2(20),
    subject             VARCHAR2(200),
    creation_time       VARCHAR2(20),
    modification_time   VARCHAR2(20)
);
CREATE TABLE group_supplier_invoice_take (
    temp_id  INTEGER PRIMARY KEY,
    document VARCHAR2(4000) NOT NULL
);
INSERT INTO group_supplier_invoice VALUES
    (37951, 'K-2026-0412', 'Autóalkatrész Centrum Kft.', '24567891-2-13', 'AAC01', 'Demo Autóház Kft.', 'DEMO',
     'AAC-2026/3318', 100000, 27000, 'HUF', 1, 'ATUTALAS', date('now', '+15 days'), date('now', '-3 days'),
     'Fékalkatrészek', datetime('now', '-3 days'), datetime('now', '-3 days')),
    (37952, 'K-2026-0413', 'Gumi Logisztika Zrt.', '13456782-2-08', 'GLZ02', 'Demo Autóház Kft.', 'DEMO',
     'GL-88120', 640, 0, 'EUR', 401.25, 'ATUTALAS', date('now', '+30 days'), date('now', '-1 days'),
     'Téli gumi szállítás', datetime('now', '-1 days'), datetime('now', '-1 days'));
