-- Online-invoice reporting stand-in, part three: invoices other systems reported to the
-- tax authority about this company, as the reporting module keeps them after fetching
-- their headers (the external-invoice queue). An import records one as a pre-recorded
-- document of this system (move_temp_head_id) or it is found written (invoice_id).

CREATE TABLE nav_external_invoice (
    id                     INTEGER PRIMARY KEY,
    invoice_direction      VARCHAR2(10) NOT NULL,
    supplier_name          VARCHAR2(200),
    supplier_tax_number    VARCHAR2(20),
    customer_name          VARCHAR2(200),
    customer_tax_number    VARCHAR2(20),
    invoice_number         VARCHAR2(50) NOT NULL,
    invoice_issue_date     DATE,
    invoice_delivery_date  DATE,
    invoice_operation      VARCHAR2(20),
    payment_method_name    VARCHAR2(40),
    currency_code          VARCHAR2(3),
    invoice_net_amount     NUMBER(16,2),
    invoice_vat_amount_loc NUMBER(16,2),
    transaction_id         VARCHAR2(40),
    manual_flag            VARCHAR2(1),
    move_temp_head_id      INTEGER,
    invoice_id             INTEGER
);
INSERT INTO nav_external_invoice VALUES
    (1, 'INBOUND', 'Alkatrész Nagyker Kft.', '10987654-2-13', 'Demo Autóház Kft.', '12345678-2-41', 'ANK-2024/01873',
     '2024-03-04 00:00:00', '2024-03-04 00:00:00', 'CREATE', 'Átutalás', 'HUF', 412500, 111375, '4N7QX2B8K1ZD0001',
     'N', NULL, NULL),
    (2, 'INBOUND', 'Dunakanyar Flotta Kft.', '23456789-2-13', 'Demo Autóház Kft.', '12345678-2-41', 'DFK/2024/0042',
     '2024-03-11 00:00:00', '2024-03-08 00:00:00', 'CREATE', 'Átutalás', 'HUF', 98000, 26460, '4N7QX2B8K1ZD0002',
     'N', 7001, NULL),
    (3, 'INBOUND', 'Pannon Gumiszerviz Bt.', '28765432-2-08', 'Demo Autóház Kft.', '12345678-2-41', 'PG-000318',
     '2024-03-15 00:00:00', '2024-03-15 00:00:00', 'CREATE', 'Készpénz', 'HUF', 56000, 15120, '4N7QX2B8K1ZD0003',
     'Y', NULL, 6801),
    (4, 'OUTBOUND', 'Demo Autóház Kft.', '12345678-2-41', 'Kovács János', NULL, 'WEB-2024/00077',
     '2024-03-20 00:00:00', '2024-03-20 00:00:00', 'CREATE', 'Bankkártya', 'HUF', 23622, 6378, '4N7QX2B8K1ZD0004',
     'N', NULL, NULL);
