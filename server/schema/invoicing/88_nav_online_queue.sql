-- Online-invoice reporting stand-in, part two: the reporting queue (one row per reported
-- document) with the operations run for it and the authority's messages, the code lists
-- the queue window chooses from, and the registration data of the technical user per
-- environment. The stand-in's "authority" knows one technical user per environment
-- (nav_technical_user); the communication test compares the registration with it.
-- Every secret below is a made-up demo value.

CREATE TABLE nav_queue_status (
    queue_status_code VARCHAR2(20) PRIMARY KEY,
    queue_status_name VARCHAR2(60) NOT NULL
);
INSERT INTO nav_queue_status VALUES ('QUEUED', 'Sorban álló'), ('SENDED', 'Elküldve'), ('DONE', 'Feldolgozva'),
    ('DATAERROR', 'Adathiba'), ('RESEND', 'Újraküldendő'), ('HOLDED', 'Visszatartva'), ('ANNUL', 'Technikai érvénytelenítés'),
    ('ERROR', 'Hibás');

CREATE TABLE nav_invoice_status (
    invoice_status_code VARCHAR2(20) PRIMARY KEY,
    invoice_status_name VARCHAR2(60) NOT NULL
);
INSERT INTO nav_invoice_status VALUES ('RECEIVED', 'Befogadva'), ('PROCESSING', 'Feldolgozás alatt'),
    ('SAVED', 'Elmentve'), ('DONE', 'Kész'), ('ABORTED', 'Megszakítva');

CREATE TABLE nav_invoice_operation_type (
    invoice_operation_type_code VARCHAR2(20) PRIMARY KEY,
    invoice_operation_type_name VARCHAR2(60) NOT NULL
);
INSERT INTO nav_invoice_operation_type VALUES ('CREATE', 'Számla kiállítás'), ('MODIFY', 'Módosító számla'),
    ('STORNO', 'Sztornó számla'), ('ANNUL', 'Technikai érvénytelenítés');

CREATE TABLE nav_online_invoice_queue (
    nav_online_invoice_queue_id INTEGER PRIMARY KEY,
    record_create_date          DATE,
    record_create_user_id       INTEGER,
    queue_status                VARCHAR2(20),
    invoice_status              VARCHAR2(20),
    invoice_operation_type      VARCHAR2(20),
    invoice_id                  INTEGER,
    invoice_number              VARCHAR2(40),
    original_invoice_number     VARCHAR2(40),
    invoice_issue_date          DATE,
    invoice_delivery_date       DATE,
    invoice_gross_value         NUMBER(16,2),
    invoice_tax_value           NUMBER(16,2),
    customer_id                 INTEGER,
    site_id                     INTEGER,
    transaction_id              VARCHAR2(40),
    blocked_flag                VARCHAR2(1),
    manual_flag                 VARCHAR2(1),
    closed_flag                 VARCHAR2(1),
    archive_flag                VARCHAR2(1),
    last_result_funccode        VARCHAR2(20),
    last_result_errorcode       VARCHAR2(60),
    last_result_message         VARCHAR2(1000),
    last_validate_funccode      VARCHAR2(20),
    last_validate_errorcode     VARCHAR2(60),
    last_validate_message       VARCHAR2(1000),
    last_todo_message           VARCHAR2(1000),
    last_error_message          VARCHAR2(4000),
    entry_reason_name           VARCHAR2(100),
    request_id                  VARCHAR2(40),
    request_version             VARCHAR2(10),
    software_id                 VARCHAR2(20),
    resend_last_date            DATE,
    resend_delay_date_to        DATE,
    resend_count                INTEGER,
    resend_count_max            INTEGER,
    auth_tax_number             VARCHAR2(20),
    electronic_invoice_hash     VARCHAR2(200)
);
INSERT INTO nav_online_invoice_queue (nav_online_invoice_queue_id, record_create_date, record_create_user_id,
    queue_status, invoice_status, invoice_operation_type, invoice_id, invoice_number, invoice_issue_date,
    invoice_delivery_date, invoice_gross_value, invoice_tax_value, customer_id, site_id, transaction_id, blocked_flag,
    manual_flag, closed_flag, archive_flag, last_result_funccode, last_result_errorcode, last_result_message,
    last_validate_funccode, last_validate_errorcode, last_validate_message, last_todo_message, last_error_message,
    entry_reason_name, request_id, request_version, software_id, resend_count, resend_count_max, auth_tax_number)
VALUES
    (1, '2024-02-26 10:12:00', 1, 'DONE', 'DONE', 'CREATE', 1, 'KSZ-2024/000041', '2024-02-26 00:00:00',
     '2024-02-26 00:00:00', 127000, 27000, 1, 1, '3T8K2ZQ9F1LBQ0A1', 'N', 'N', 'N', 'N', 'OK', NULL, NULL,
     'OK', NULL, NULL, NULL, NULL, 'Kiállított számla', 'RQ20240226101200A1', '3.0', 'HU12345678QIRO001', 0, 5,
     '12345678'),
    (2, '2024-02-28 09:40:00', 1, 'DATAERROR', 'ABORTED', 'CREATE', 2, 'KSZ-2024/000042', '2024-02-28 00:00:00',
     '2024-02-27 00:00:00', 3810000, 810000, 2, 1, '3T8K2ZQ9F1LBQ0B7', 'Y', 'N', 'N', 'N', 'ERROR',
     'SCHEMA_VIOLATION', 'A számla adatai nem felelnek meg a sémának', 'ERROR', 'INVALID_CUSTOMER_TAX_NUMBER',
     'A vevő adószáma hibás', 'Javítsa a vevő adószámát, majd küldje újra a számlát',
     'SCHEMA_VIOLATION: customerTaxNumber', 'Kiállított számla', 'RQ20240228094000B7', '3.0', 'HU12345678QIRO001',
     1, 5, '12345678'),
    (3, '2024-04-11 14:05:00', 1, 'ERROR', NULL, 'CREATE', 10, 'ESZ-2024/000003', '2024-04-11 00:00:00',
     '2024-04-11 00:00:00', 254000, 54000, 2, 1, NULL, 'N', 'N', 'N', 'N', 'ERROR', 'OPERATION_FAILED',
     'A NAV szerver nem érhető el', NULL, NULL, NULL, 'Újraküldés szükséges', 'OPERATION_FAILED: timeout',
     'Kiállított számla', 'RQ20240411140500C3', '3.0', 'HU12345678QIRO001', 2, 5, '12345678'),
    (4, '2024-05-02 08:30:00', 1, 'QUEUED', NULL, 'CREATE', 6301, 'EX-2024/000631', '2024-05-02 00:00:00',
     '2024-05-02 00:00:00', 63500, 13500, 6, 2, NULL, 'N', 'Y', 'N', 'N', NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     NULL, 'Kézi hozzáadás', NULL, '3.0', 'HU12345678QIRO001', 0, 5, '12345678');

CREATE TABLE nav_online_invoice_task (
    nav_online_invoice_task_id  INTEGER PRIMARY KEY,
    nav_online_invoice_queue_id INTEGER NOT NULL,
    api_function                VARCHAR2(40) NOT NULL,
    record_create_date          DATE,
    record_create_user_id       INTEGER,
    request_date                DATE,
    response_date               DATE,
    response_code               VARCHAR2(10),
    response_result_funccode    VARCHAR2(20),
    response_result_errorcode   VARCHAR2(60),
    response_result_message     VARCHAR2(1000),
    response_text               VARCHAR2(4000)
);
INSERT INTO nav_online_invoice_task VALUES
    (1, 1, 'manageInvoice', '2024-02-26 10:12:00', 1, '2024-02-26 10:12:01', '2024-02-26 10:12:02', '200', 'OK', NULL,
     NULL, '<ManageInvoiceResponse><result><funcCode>OK</funcCode></result></ManageInvoiceResponse>'),
    (2, 1, 'queryTransactionStatus', '2024-02-26 10:17:00', 1, '2024-02-26 10:17:01', '2024-02-26 10:17:01', '200',
     'OK', NULL, NULL, '<QueryTransactionStatusResponse/>'),
    (3, 2, 'manageInvoice', '2024-02-28 09:40:00', 1, '2024-02-28 09:40:01', '2024-02-28 09:40:02', '200', 'OK', NULL,
     NULL, '<ManageInvoiceResponse/>'),
    (4, 2, 'queryTransactionStatus', '2024-02-28 09:45:00', 1, '2024-02-28 09:45:01', '2024-02-28 09:45:02', '200',
     'ERROR', 'SCHEMA_VIOLATION', 'A számla adatai nem felelnek meg a sémának', '<QueryTransactionStatusResponse/>'),
    (5, 3, 'manageInvoice', '2024-04-11 14:05:00', 1, '2024-04-11 14:05:01', NULL, '500', 'ERROR', 'OPERATION_FAILED',
     'A NAV szerver nem érhető el', NULL);

CREATE TABLE nav_online_invoice_message (
    nav_online_invoice_message_id INTEGER PRIMARY KEY,
    nav_online_invoice_task_id    INTEGER NOT NULL,
    response_index                INTEGER,
    response_status               VARCHAR2(20),
    response_resultcode           VARCHAR2(20),
    response_errorcode            VARCHAR2(60),
    response_message              VARCHAR2(1000)
);
INSERT INTO nav_online_invoice_message VALUES
    (1, 2, 1, 'DONE', 'OK', NULL, NULL),
    (2, 4, 1, 'ABORTED', 'ERROR', 'INVALID_CUSTOMER_TAX_NUMBER', 'A vevő adószáma hibás'),
    (3, 4, 1, 'ABORTED', 'WARN', 'INCORRECT_DATE', 'A teljesítés dátuma korábbi a kiállításnál');

-- The registration data as the reporting module keeps it (key and value).
CREATE TABLE nav_env_data (
    env_key   VARCHAR2(40) PRIMARY KEY,
    env_value VARCHAR2(4000)
);
INSERT INTO nav_env_data VALUES
    ('taxnumber', '12345678-2-41'),
    ('prod_tax_number', '12345678-2-41'),
    ('prod_base_url', 'https://api.onlineszamla.nav.gov.hu/invoiceService'),
    ('prod_user_login', 'qirodemoprod'),
    ('prod_user_password', 'Demo-Prod-Jelszo1'),
    ('prod_xml_sign_key', 'a1-demo-prod-sign-key-0001'),
    ('prod_xml_exchange_key', 'demoProdXchg001'),
    ('prod_communication_date', '2024-01-15 09:00:00'),
    ('prod_communication_user', 'Administrator'),
    ('prod_communication_status', 'OK'),
    ('prod_communication_result', 'Token: demo-prod-token'),
    ('test_tax_number', '12345678-2-41'),
    ('test_base_url', 'https://api-test.onlineszamla.nav.gov.hu/invoiceService'),
    ('test_user_login', ''),
    ('test_user_password', ''),
    ('test_xml_sign_key', ''),
    ('test_xml_exchange_key', ''),
    ('test_communication_date', ''),
    ('test_communication_user', ''),
    ('test_communication_status', ''),
    ('test_communication_result', '');

-- The technical users the stand-in's authority knows, by service address.
CREATE TABLE nav_technical_user (
    base_url         VARCHAR2(200) PRIMARY KEY,
    tax_number       VARCHAR2(20) NOT NULL,
    user_login       VARCHAR2(60) NOT NULL,
    user_password    VARCHAR2(60) NOT NULL,
    xml_sign_key     VARCHAR2(100) NOT NULL,
    xml_exchange_key VARCHAR2(100) NOT NULL
);
INSERT INTO nav_technical_user VALUES
    ('https://api.onlineszamla.nav.gov.hu/invoiceService', '12345678', 'qirodemoprod', 'Demo-Prod-Jelszo1',
     'a1-demo-prod-sign-key-0001', 'demoProdXchg001'),
    ('https://api-test.onlineszamla.nav.gov.hu/invoiceService', '12345678', 'qirodemoteszt', 'Demo-Teszt-Jelszo1',
     'b2-demo-test-sign-key-0002', 'demoTestXchg002');

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (8801, 100, 'nav_online_invoice_active', 'F', NULL, NULL, NULL, 'NAV Online Számla adatszolgáltatás aktív');

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('nav_online_inv_show', 'NAV Online Számla adatszolgáltatás megtekintése'),
    ('nav_online_inv_setting', 'NAV Online Számla regisztrációs adatok'),
    ('nav_online_inv_query', 'NAV Online Számla adat lekérdezés'),
    ('nav_online_inv_resend', 'NAV Online Számla adat újraküldés'),
    ('nav_online_inv_annulment', 'NAV Online Számla technikai érvénytelenítés'),
    ('nav_online_inv_add_to_queue', 'NAV Online Számla kézi hozzáadás a queue-hoz');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'nav_online_inv_show'), (1, 'nav_online_inv_setting'), (1, 'nav_online_inv_query'),
    (1, 'nav_online_inv_resend'), (1, 'nav_online_inv_annulment'), (1, 'nav_online_inv_add_to_queue');
