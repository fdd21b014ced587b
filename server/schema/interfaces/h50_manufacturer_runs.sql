-- The manufacturer runs on the reference server: the IRIS dealer codes and the stock and
-- movement figures the IRIS exports send, the settings the PSA and Nissan interfaces keep
-- on the server, the NetEQC rows, and the workshop visits of the Suzuki CRM report.

CREATE TABLE iris_dealer_code (
    site_id     INTEGER NOT NULL,
    brand_id    INTEGER NOT NULL,
    dealer_code VARCHAR2(20) NOT NULL,
    PRIMARY KEY (site_id, brand_id)
);
-- The demo site sells Kia; Hyundai is not one of its brands.
INSERT INTO iris_dealer_code VALUES (1, 2, 'K41910');

CREATE TABLE iris_inventory (
    site_id             INTEGER NOT NULL,
    brand_id            INTEGER NOT NULL,
    art_number          VARCHAR2(40) NOT NULL,
    full_stock_store    NUMBER(14,3),
    free_store          NUMBER(14,3),
    supplier_order_open NUMBER(14,3),
    delivered_store     NUMBER(14,3),
    storeprice          NUMBER(14,2),
    lastsaledate        DATE
);
INSERT INTO iris_inventory VALUES
    (1, 2, '26300-35505', 18, 15, 10, 3, 2890, date('now', '-3 days')),
    (1, 2, '58101-D7A00', 4, 4, 0, 0, 24650, date('now', '-21 days')),
    (1, 2, '97133-D3000', 9, 7, 6, 2, 5480, date('now', '-1 days'));

CREATE TABLE iris_order_information (
    site_id        INTEGER NOT NULL,
    brand_id       INTEGER NOT NULL,
    cre_date       DATE,
    invoice_number VARCHAR2(30),
    art_number     VARCHAR2(40),
    description    VARCHAR2(100),
    salescategory  VARCHAR2(20),
    saletype       VARCHAR2(20),
    quantity       NUMBER(14,3),
    sale_value     NUMBER(14,2),
    wipno          VARCHAR2(30),
    cus_name       VARCHAR2(100)
);
INSERT INTO iris_order_information VALUES
    (1, 2, date('now', '-2 days'), 'SZ-2026-004191', '26300-35505', 'Olajszűrő', 'W', 'Szerviz', 1, 2890,
     'ML-41911', 'Kovács János'),
    (1, 2, date('now', '-1 days'), 'SZ-2026-004197', '58101-D7A00', 'Fékbetét készlet első', 'C', 'Pult', 1, 24650,
     NULL, 'Dunakanyar Flotta Kft.');

-- The settings an interface keeps on the server (the client only shows them).
CREATE TABLE manufacturer_interface_setting (
    interface VARCHAR2(40) NOT NULL,
    key       VARCHAR2(40) NOT NULL,
    value     VARCHAR2(200),
    PRIMARY KEY (interface, key)
);
INSERT INTO manufacturer_interface_setting VALUES
    ('psa_webconnect', 'ftp_upload_file_name', 'webconnect_41920.csv'),
    ('psa_webconnect', 'ftp_url', 'ftp.webconnect.demo.example'),
    ('psa_webconnect', 'ftp_user', 'dealer41920'),
    ('psa_webconnect', 'ftp_pass', 'demo-ftp-41920'),
    ('psa_neteqc', 'ftp_url', 'ftp.neteqc.demo.example'),
    ('psa_neteqc', 'ftp_user', 'neteqc41921');

CREATE TABLE manufacturer_interface_dealer (
    site_id     INTEGER NOT NULL,
    interface   VARCHAR2(40) NOT NULL,
    dealer_code VARCHAR2(20) NOT NULL,
    PRIMARY KEY (site_id, interface)
);
INSERT INTO manufacturer_interface_dealer VALUES (1, 'neteqc', 'P41921');

CREATE TABLE neteqc_data (
    site_id           INTEGER NOT NULL,
    dealer_code       VARCHAR2(20) NOT NULL,
    receptionistname  VARCHAR2(100),
    custtype          VARCHAR2(20),
    custcompany       VARCHAR2(100),
    custlastname      VARCHAR2(100),
    custsex           VARCHAR2(10),
    custemail         VARCHAR2(100),
    custzipcode       VARCHAR2(10),
    custcity          VARCHAR2(60),
    custaddress       VARCHAR2(100),
    custphonenumber   VARCHAR2(30),
    custmobilenumber  VARCHAR2(30),
    custcode          VARCHAR2(20),
    model             VARCHAR2(60),
    vin               VARCHAR2(20),
    mecdate           DATE,
    mileage           INTEGER,
    invoicedate       DATE,
    invoicenumber     VARCHAR2(30),
    invoiceamount     NUMBER(14,2),
    repairordernumber VARCHAR2(30),
    agreement         VARCHAR2(1)
);
INSERT INTO neteqc_data VALUES
    (1, 'P41921', 'Szabó Péter', 'Magán', NULL, 'Tóth Éva', 'N', 'toth.eva@demo.example', '1117', 'Budapest',
     'Bartók Béla út 41.', '+36 1 555 4192', '+36 30 555 4192', 'P-41922', 'Peugeot 308', 'VF3LBHNS941922001',
     date('now', '-3 years'), 48210, date('now', '-4 days'), 'SZ-2026-004192', 86400, 'ML-41922', 'y'),
    (1, 'P41921', 'Szabó Péter', 'Cég', 'Dunakanyar Flotta Kft.', 'Nagy Gábor', 'F', 'flotta@demo.example', '2000',
     'Szentendre', 'Dózsa György út 7.', '+36 26 555 419', NULL, 'P-41923', 'Citroen C4', 'VF7NCBHY641923002',
     date('now', '-2 years'), 31877, date('now', '-2 days'), 'SZ-2026-004195', 142500, 'ML-41923', 'n');

-- The connection data the Nissan interface proposes for a site.
CREATE TABLE nissan_prism_default (
    site_id        INTEGER PRIMARY KEY,
    sequence       INTEGER NOT NULL,
    franchise_code VARCHAR2(20),
    url            VARCHAR2(200),
    username       VARCHAR2(60),
    password       VARCHAR2(60)
);
INSERT INTO nissan_prism_default VALUES (1, 41930, 'HU41930', 'https://prism.demo.example/upload', 'dealer41930',
                                         'demo-prism-41930');

CREATE TABLE suzuki_service_visit (
    site_id   INTEGER NOT NULL,
    wipno     VARCHAR2(30),
    vin       VARCHAR2(20),
    cus_name  VARCHAR2(100),
    work_date DATE
);
INSERT INTO suzuki_service_visit VALUES
    (1, 'ML-41940', 'TSMLYD21S00141940', 'Kovács János', date('now', '-5 days')),
    (1, 'ML-41941', 'TSMLYE21S00141941', 'Horváth Zsuzsanna', date('now', '-1 days'));

-- The DIMS order information the export sends and the files the import received.
INSERT INTO manufacturer_interface_dealer VALUES (1, 'mb_dims', 'D41950');
CREATE TABLE dims_order_information (
    site_id      INTEGER NOT NULL,
    order_number VARCHAR2(30) NOT NULL,
    art_number   VARCHAR2(40),
    quantity     NUMBER(14,3)
);
INSERT INTO dims_order_information VALUES
    (1, 'RM-41951', 'A0004770701', 2),
    (1, 'RM-41952', 'A2761800009', 1);
CREATE TABLE dims_received_file (
    file_name VARCHAR2(200) NOT NULL,
    received  DATE
);

-- The MLI codes the promotional discount import knows and the discounts it wrote, and the
-- compensation lines of the partner's files.
CREATE TABLE mli_code (
    mli_code    VARCHAR2(3) PRIMARY KEY,
    description VARCHAR2(100)
);
INSERT INTO mli_code VALUES ('007', 'Fékbetétek'), ('012', 'Olajszűrők'), ('345', 'Ablaktörlő lapátok'),
    ('101', 'Akkumulátorok');
CREATE TABLE mli_discount (
    custype_id INTEGER NOT NULL,
    mli_code   VARCHAR2(3) NOT NULL,
    discount   NUMBER(5,2) NOT NULL,
    cre_user   INTEGER,
    PRIMARY KEY (custype_id, mli_code)
);
CREATE TABLE brovan_compensation (
    file_name VARCHAR2(200) NOT NULL,
    voucher   VARCHAR2(40) NOT NULL,
    amount    NUMBER(14,2) NOT NULL
);

-- The demo dealer exchanges IRIS data and exports the Kompakt Zoll master data.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('iris_user', 'IRIS adatcsere'),
    ('kompakt_zoll_exp', 'Kompakt Zoll jövedéki export');
INSERT OR IGNORE INTO zsm_user_right VALUES (1, 'iris_user'), (1, 'kompakt_zoll_exp');
INSERT OR IGNORE INTO installed_interface (name, method) VALUES ('Iris', ''), ('kompakt_zoll', '');

-- The invoices waiting for the Jaguar Land Rover CEIP report.
CREATE TABLE ceip_export_queue (
    inv_id        INTEGER PRIMARY KEY,
    inv_guid      VARCHAR2(40) NOT NULL UNIQUE,
    filing_prefix VARCHAR2(30) NOT NULL,
    cus_id        INTEGER,
    cus_name      VARCHAR2(100),
    perform_date  DATE,
    inv_type_id   INTEGER,
    create_user   VARCHAR2(100),
    send_date     DATE,
    send_user     VARCHAR2(100),
    delete_date   DATE,
    delete_user   VARCHAR2(100)
);
INSERT INTO ceip_export_queue VALUES
    (41970, 'ceip-41970', 'SZ-2026-004170', 1, 'Kovács János', date('now', '-3 days'), 2, 'Kiss Anna', NULL, NULL,
     NULL, NULL),
    (41971, 'ceip-41971', 'SZ-2026-004171', 2, 'Dunakanyar Flotta Kft.', date('now', '-2 days'), 2, 'Kiss Anna',
     NULL, NULL, NULL, NULL),
    (41972, 'ceip-41972', 'SZ-2026-004172', 1, 'Kovács János', date('now', '-9 days'), 8, 'Nagy Béla',
     date('now', '-8 days'), 'Nagy Béla', NULL, NULL);
