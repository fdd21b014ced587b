-- The code tables every business window reads through the global data module:
-- currencies and rates, countries, tax codes, voucher prefixes, translated record
-- names, partners' tax data, and the small lookup lists, with a Hungarian demo set.

CREATE TABLE currency (
    currency_id INTEGER PRIMARY KEY,
    iso_code    VARCHAR2(3) NOT NULL,
    name        VARCHAR2(40) NOT NULL,
    dec         NUMBER(2) NOT NULL DEFAULT 2,
    deleted     VARCHAR2(1)
);
INSERT INTO currency VALUES (1, 'HUF', 'Forint', 0, NULL);
INSERT INTO currency VALUES (2, 'EUR', 'Euró', 2, NULL);
INSERT INTO currency VALUES (3, 'USD', 'Amerikai dollár', 2, NULL);
INSERT INTO currency VALUES (4, 'CZK', 'Cseh korona', 2, NULL);

-- One row per currency and day; the rate of a day is the last one set on or before it.
CREATE TABLE rate (
    rate_id     INTEGER PRIMARY KEY,
    currency_id INTEGER NOT NULL REFERENCES currency (currency_id),
    curr_date   DATE NOT NULL,
    rate        NUMBER(12,4) NOT NULL,
    sell_rate   NUMBER(12,4),
    buy_rate    NUMBER(12,4)
);
INSERT INTO rate VALUES (1, 2, '2024-02-29 00:00:00', 391.25, 395.00, 387.50);
INSERT INTO rate VALUES (2, 2, '2024-03-01 00:00:00', 392.10, 395.90, 388.30);
INSERT INTO rate VALUES (3, 3, '2024-03-01 00:00:00', 362.48, 366.10, 358.86);
INSERT INTO rate VALUES (4, 3, '2024-03-01 00:00:00', 362.50, 366.12, 358.88);
INSERT INTO rate VALUES (5, 4, '2024-02-15 00:00:00', 15.62, 15.80, 15.44);

CREATE TABLE country_code (
    country_code_id INTEGER PRIMARY KEY,
    iso_code        VARCHAR2(2),
    description     VARCHAR2(60) NOT NULL,
    eu              VARCHAR2(1),
    currency_id     INTEGER,
    deleted         VARCHAR2(1)
);
INSERT INTO country_code VALUES (1, 'HU', 'Magyarország', 'Y', 1, NULL);
INSERT INTO country_code VALUES (2, 'AT', 'Ausztria', 'Y', 2, NULL);
INSERT INTO country_code VALUES (3, 'DE', 'Németország', 'Y', 2, NULL);
INSERT INTO country_code VALUES (4, 'RS', 'Szerbia', NULL, NULL, NULL);
INSERT INTO country_code VALUES (5, 'CZ', 'Csehország', 'Y', 4, NULL);
INSERT INTO country_code VALUES (6, NULL, 'Ismeretlen', NULL, NULL, NULL);

-- The installation's character conversion and sort order per country.
ALTER TABLE language ADD COLUMN iso_country_code VARCHAR2(2);
ALTER TABLE language ADD COLUMN nlsclv_in VARCHAR2(100);
ALTER TABLE language ADD COLUMN nlsclv_out VARCHAR2(100);
ALTER TABLE language ADD COLUMN nls_sort VARCHAR2(30);
UPDATE language SET iso_country_code = 'HU', nlsclv_in = 'õûÕÛ', nlsclv_out = 'őűŐŰ', nls_sort = 'HUNGARIAN'
 WHERE iso_code = 'HU';
UPDATE language SET iso_country_code = 'GB', nls_sort = 'BINARY' WHERE iso_code = 'EN';

-- Translated names of master-data records (table_id: the table's name).
CREATE TABLE params_name (
    table_id    VARCHAR2(30) NOT NULL,
    lang_id     INTEGER NOT NULL,
    record_id   INTEGER,
    record_guid VARCHAR2(40),
    description VARCHAR2(200),
    memo        VARCHAR2(4000)
);
INSERT INTO params_name VALUES ('TAXCODE', 1, 1, NULL, '27% ÁFA', 'Általános forgalmi adó 27%');
INSERT INTO params_name VALUES ('TAXCODE', 2, 1, NULL, '27% VAT', 'Value added tax 27%');
INSERT INTO params_name VALUES ('TAXCODE', 1, 2, NULL, '18% ÁFA', NULL);
INSERT INTO params_name VALUES ('TAXCODE', 1, 3, NULL, '5% ÁFA', NULL);
INSERT INTO params_name VALUES ('TAXCODE', 1, 4, NULL, 'Adómentes (EU)', 'Közösségen belüli termékértékesítés');
INSERT INTO params_name VALUES ('TAXCODE', 1, 5, NULL, 'Adómentes (export)', NULL);
INSERT INTO params_name VALUES ('TAXCODE', 1, 6, NULL, '25% ÁFA (régi)', NULL);
INSERT INTO params_name VALUES ('STOCK', 1, 1, '7d3c1a2e-0001-4b1e-9c55-0a0b0c0d0e01', ' Főraktár ', 'Budapesti alkatrészraktár');
INSERT INTO params_name VALUES ('STOCK', 2, 1, '7d3c1a2e-0001-4b1e-9c55-0a0b0c0d0e01', 'Main store', NULL);
INSERT INTO params_name VALUES ('STOCK', 1, 2, '7d3c1a2e-0002-4b1e-9c55-0a0b0c0d0e02', 'Győri raktár', NULL);
INSERT INTO params_name VALUES ('ART_UNIT', 1, 1, NULL, 'darab', NULL);
INSERT INTO params_name VALUES ('ART_UNIT', 1, 2, NULL, 'liter', NULL);
INSERT INTO params_name VALUES ('ART_UNIT', 1, 3, NULL, 'készlet', NULL);
INSERT INTO params_name VALUES ('SYSTEM_PARAMS', 1, 100, NULL, 'Általános', NULL);

-- Tax codes; a code replaced by a new rate names its predecessor.
CREATE TABLE taxcode (
    tax_id      INTEGER PRIMARY KEY,
    code        VARCHAR2(10) NOT NULL,
    tax_value   NUMBER(5,2) NOT NULL,
    valid_from  DATE,
    valid_to    DATE,
    old_tax_id  INTEGER,
    deleted     VARCHAR2(1)
);
INSERT INTO taxcode VALUES (1, '27', 27, '2012-01-01 00:00:00', NULL, 6, NULL);
INSERT INTO taxcode VALUES (2, '18', 18, '2009-07-01 00:00:00', NULL, NULL, NULL);
INSERT INTO taxcode VALUES (3, '5', 5, '2009-07-01 00:00:00', NULL, NULL, NULL);
INSERT INTO taxcode VALUES (4, 'EUK', 0, '2004-05-01 00:00:00', NULL, NULL, NULL);
INSERT INTO taxcode VALUES (5, 'EXP', 0, '2004-05-01 00:00:00', NULL, NULL, NULL);
INSERT INTO taxcode VALUES (6, '25', 25, '2009-07-01 00:00:00', '2011-12-31 00:00:00', NULL, 'Y');

-- Voucher prefixes: the number is site code, prefix, year and serial.
CREATE TABLE prefix (
    prefix_id          INTEGER PRIMARY KEY,
    prefix_value       VARCHAR2(10) NOT NULL,
    site_id            INTEGER,
    movetype_id        INTEGER,
    in_out             INTEGER,
    def_inv_book_id    INTEGER,
    def_store_book_id  INTEGER,
    autoprint          VARCHAR2(1),
    print_barcode_list INTEGER,
    inv_type_id        INTEGER,
    wptype_id          INTEGER,
    def_wkstat_id      INTEGER,
    tax_id             INTEGER,
    book_id            INTEGER,
    ksh_id             INTEGER,
    kt                 VARCHAR2(20),
    ksh_number         VARCHAR2(20),
    description        VARCHAR2(100),
    deleted            VARCHAR2(1)
);
INSERT INTO prefix VALUES (1, 'SZ', 1, 10, 2, 3, NULL, 'Y', 1, 1, NULL, NULL, 1, 3, 11, '911', '4520', 'Kimenő számla', NULL);
INSERT INTO prefix VALUES (2, 'BE', 1, 1, 1, NULL, 7, NULL, NULL, NULL, NULL, NULL, 1, 7, NULL, '261', NULL, 'Beszerzés', NULL);
INSERT INTO prefix VALUES (3, 'MU', 1, 30, 2, 3, 8, 'Y', 2, 2, 1, 1, 1, 3, 12, '912', '4520', 'Munkalap', NULL);
INSERT INTO prefix VALUES (4, 'EX', 1, 10, 2, 3, NULL, NULL, 0, 4, NULL, NULL, 5, 3, 11, '911', NULL, 'Export számla', NULL);

-- Partners, as far as the tax checks read them.
CREATE TABLE customer (
    cus_id                   INTEGER PRIMARY KEY,
    cus_name                 VARCHAR2(100) NOT NULL,
    cus_cessnum              VARCHAR2(20),
    cus_eu_cessnum           VARCHAR2(30),
    third_country_tax_number VARCHAR2(30),
    group_tax_number         VARCHAR2(20),
    tax_stock_place          VARCHAR2(30),
    country_code_id          INTEGER REFERENCES country_code (country_code_id),
    cus_postcode             VARCHAR2(10),
    cus_firm_flg             VARCHAR2(1),
    default_export_type      INTEGER,
    tax_number_validated     VARCHAR2(1),
    tax_number_approved      VARCHAR2(1),
    deleted                  VARCHAR2(1)
);
INSERT INTO customer VALUES (1, 'Kovács János', NULL, NULL, NULL, NULL, NULL, 1, '1117', 'M', 1, NULL, NULL, NULL);
INSERT INTO customer VALUES (2, 'Dunakanyar Flotta Kft.', '23456789-2-13', 'HU23456789', NULL, NULL, NULL, 1, '2000', 'Y', 1, 'Y', 'Y', NULL);
INSERT INTO customer VALUES (3, 'Alpen Autohandel GmbH', NULL, 'ATU12345678', NULL, NULL, NULL, 2, '1010', 'Y', 2, NULL, NULL, NULL);
INSERT INTO customer VALUES (4, 'Beograd Motors d.o.o.', NULL, NULL, '101234567', NULL, NULL, 4, '11000', 'Y', 3, NULL, NULL, NULL);
INSERT INTO customer VALUES (5, 'Tiszai Adóraktár Zrt.', '34567890-2-06', 'HU34567890', NULL, NULL, 'HU00012345', 1, '6000', 'Y', 6, 'Y', 'Y', NULL);
INSERT INTO customer VALUES (6, 'Nagy Bt.', NULL, NULL, NULL, NULL, NULL, 1, '9021', 'Y', 1, NULL, NULL, NULL);

-- Banks, stocks, cash desks, article groups, customer types and units of the demo.
CREATE TABLE bank (
    bank_id     INTEGER PRIMARY KEY,
    code        VARCHAR2(10) NOT NULL,
    name        VARCHAR2(100) NOT NULL,
    account     VARCHAR2(40),
    site_id     INTEGER,
    deleted     VARCHAR2(1)
);
INSERT INTO bank VALUES (1, 'OTP', 'OTP Bank Nyrt.', '11700000-12345678-00000000', 1, NULL);
INSERT INTO bank VALUES (2, 'K&H', 'K&H Bank Zrt.', '10400000-87654321-00000000', 2, NULL);
INSERT INTO bank VALUES (3, 'MKB', 'MBH Bank Nyrt.', '10300000-11112222-00000000', 1, 'Y');

CREATE TABLE stock (
    stock_id INTEGER PRIMARY KEY,
    code     VARCHAR2(10) NOT NULL,
    name     VARCHAR2(60) NOT NULL,
    site_id  INTEGER,
    deleted  VARCHAR2(1)
);
INSERT INTO stock VALUES (1, 'F01', 'Főraktár', 1, NULL);
INSERT INTO stock VALUES (2, 'GY1', 'Győri raktár', 2, NULL);
INSERT INTO stock VALUES (3, 'SZ1', 'Szervizraktár', 1, NULL);

CREATE TABLE cash (
    cash_id     INTEGER PRIMARY KEY,
    code        VARCHAR2(10) NOT NULL,
    name        VARCHAR2(60) NOT NULL,
    currency_id INTEGER,
    site_id     INTEGER,
    deleted     VARCHAR2(1)
);
INSERT INTO cash VALUES (1, 'HP1', 'Házipénztár', 1, 1, NULL);
INSERT INTO cash VALUES (2, 'VP1', 'Valutapénztár', 2, 1, NULL);
INSERT INTO cash VALUES (3, 'GYP', 'Győri pénztár', 1, 2, NULL);

CREATE TABLE artgroup (
    artgroup_id INTEGER PRIMARY KEY,
    code        VARCHAR2(10) NOT NULL,
    description VARCHAR2(60) NOT NULL,
    brand_id    INTEGER,
    deleted     VARCHAR2(1)
);
INSERT INTO artgroup VALUES (1, 'OLAJ', 'Motorolajok', NULL, NULL);
INSERT INTO artgroup VALUES (2, 'FEK', 'Fékalkatrészek', 1, NULL);
INSERT INTO artgroup VALUES (3, 'GUMI', 'Gumiabroncsok', NULL, NULL);

CREATE TABLE custype (
    custype_id  INTEGER PRIMARY KEY,
    code        VARCHAR2(10) NOT NULL,
    description VARCHAR2(60) NOT NULL,
    deleted     VARCHAR2(1)
);
INSERT INTO custype VALUES (1, 'MAG', 'Magánszemély', NULL);
INSERT INTO custype VALUES (2, 'CEG', 'Cég', NULL);
INSERT INTO custype VALUES (3, 'FLT', 'Flottaügyfél', NULL);

-- The other small lists, one row per item.
CREATE TABLE code_list (
    list_name   VARCHAR2(40) NOT NULL,
    item_id     INTEGER NOT NULL,
    code        VARCHAR2(20),
    description VARCHAR2(100) NOT NULL,
    deleted     VARCHAR2(1),
    PRIMARY KEY (list_name, item_id)
);
INSERT INTO code_list VALUES ('art_unit', 1, 'DB', 'darab', NULL);
INSERT INTO code_list VALUES ('art_unit', 2, 'L', 'liter', NULL);
INSERT INTO code_list VALUES ('art_unit', 3, 'KL', 'készlet', NULL);
INSERT INTO code_list VALUES ('export_type', 1, '1', 'Belföldi', NULL);
INSERT INTO code_list VALUES ('export_type', 2, '2', 'EU adószámos', NULL);
INSERT INTO code_list VALUES ('export_type', 3, '3', 'Harmadik ország adószámos', NULL);
INSERT INTO code_list VALUES ('export_type', 4, '4', 'Harmadik ország adószám nélkül', NULL);
INSERT INTO code_list VALUES ('export_type', 5, '5', 'EU adószám nélkül', NULL);
INSERT INTO code_list VALUES ('export_type', 6, '6', 'Adóraktár', NULL);
INSERT INTO code_list VALUES ('export_type', 7, '7', 'Csoporton belüli', NULL);
INSERT INTO code_list VALUES ('inv_type', 1, 'N', 'Normál számla', NULL);
INSERT INTO code_list VALUES ('inv_type', 2, 'M', 'Munkalap számla', NULL);
INSERT INTO code_list VALUES ('inv_type', 3, 'E', 'Előleg számla', NULL);
INSERT INTO code_list VALUES ('inv_type', 4, 'X', 'Export számla', NULL);
INSERT INTO code_list VALUES ('colour', 1, 'FEH', 'Fehér', NULL);
INSERT INTO code_list VALUES ('colour', 2, 'FEK', 'Fekete', NULL);
INSERT INTO code_list VALUES ('colour', 3, 'EZU', 'Ezüst metál', NULL);
INSERT INTO code_list VALUES ('work_type', 1, 'J', 'Javítás', NULL);
INSERT INTO code_list VALUES ('work_type', 2, 'G', 'Garancia', NULL);
INSERT INTO code_list VALUES ('work_type', 3, 'B', 'Belső munka', NULL);
INSERT INTO code_list VALUES ('voucher_type', 1, 'SZ', 'Számla', NULL);
INSERT INTO code_list VALUES ('voucher_type', 2, 'SZL', 'Szállítólevél', NULL);
INSERT INTO code_list VALUES ('margin', 1, 'A', 'Alap árrés', NULL);
INSERT INTO code_list VALUES ('margin', 2, 'F', 'Flotta árrés', NULL);
INSERT INTO code_list VALUES ('labour_skill', 1, 'SZ', 'Szerelő', NULL);
INSERT INTO code_list VALUES ('labour_skill', 2, 'VSZ', 'Villanyszerelő', NULL);
INSERT INTO code_list VALUES ('statcode_type', 1, 'KSH', 'KSH szám', NULL);
INSERT INTO code_list VALUES ('ptype_type', 1, 'K', 'Készpénz', NULL);
INSERT INTO code_list VALUES ('ptype_type', 2, 'A', 'Átutalás', NULL);
INSERT INTO code_list VALUES ('ptype_type', 3, 'B', 'Bankkártya', NULL);
INSERT INTO code_list VALUES ('job_type', 1, 'SZ', 'Szerviz', NULL);
INSERT INTO code_list VALUES ('job_type', 2, 'K', 'Karosszéria', NULL);
INSERT INTO code_list VALUES ('fluids', 1, 'OL', 'Motorolaj', NULL);
INSERT INTO code_list VALUES ('fluids', 2, 'FF', 'Fékfolyadék', NULL);

-- Printers assigned to document kinds per computer and user.
CREATE TABLE printer_assignment (
    computer_name VARCHAR2(16) NOT NULL,
    os_user       VARCHAR2(64),
    doc_kind_id   INTEGER NOT NULL,
    doc_text      VARCHAR2(60),
    printer_name  VARCHAR2(200) NOT NULL
);
INSERT INTO printer_assignment VALUES ('DEMO-PC', NULL, 3, NULL, 'Számla nyomtató');
INSERT INTO printer_assignment VALUES ('DEMO-PC', NULL, 5, NULL, 'Munkalap nyomtató');

-- Voucher layouts and the languages they exist in.
-- The print formats are the documents area's tables; the global data module's SQL
-- names the same columns otherwise, so both names are offered.
ALTER TABLE biz_formatum ADD COLUMN form_name VARCHAR2(60) GENERATED ALWAYS AS (form_nev) VIRTUAL;
ALTER TABLE biz_formatum_lang ADD COLUMN form_lang_id INTEGER GENERATED ALWAYS AS (id) VIRTUAL;
ALTER TABLE biz_formatum_lang ADD COLUMN form_id INTEGER GENERATED ALWAYS AS (biz_form_id) VIRTUAL;

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (300, 100, 'aut_rate_enable', 'F', NULL, NULL, NULL, 'Automatikus árfolyam-különbözet'),
    (301, 100, 'aut_rate_diff_in', 'N', NULL, 9681, NULL, 'Árfolyamnyereség főkönyvi száma'),
    (302, 100, 'aut_rate_diff_out', 'N', NULL, 8681, NULL, 'Árfolyamveszteség főkönyvi száma'),
    (303, 100, 'aut_rate_diff_in_s', 'N', NULL, 0, NULL, 'Árfolyamnyereség (szállító)'),
    (304, 100, 'aut_rate_diff_out_s', 'N', NULL, 8682, NULL, 'Árfolyamveszteség (szállító)'),
    (305, 100, 'vat_exemption_eu_tax_id', 'N', NULL, 4, NULL, 'EU-n belüli adómentes ÁFA-kód'),
    (306, 100, 'vat_exemption_export_tax_id', 'N', NULL, 5, NULL, 'Export adómentes ÁFA-kód'),
    (307, 100, 'schedule_worker_duplicate', 'F', NULL, NULL, NULL, 'Szerelő több bejegyzése egy időben'),
    (308, 100, 'rust_fee_reason', 'N', NULL, 0, NULL, 'Sürgősségi felár jogcím'),
    (309, 100, 'rust_fee_discount_percent', 'N', NULL, 10, NULL, 'Sürgősségi felár kedvezmény %');

-- Calls handed to the document exchange in the background.
CREATE TABLE exchange_request (
    request_id INTEGER PRIMARY KEY,
    method     VARCHAR2(60) NOT NULL,
    params     VARCHAR2(4000),
    user_id    INTEGER,
    created    DATE
);

-- Invoice notifications by e-mail, per temporary voucher head.
CREATE TABLE invoice_notification (
    temp_head_id INTEGER PRIMARY KEY,
    email        VARCHAR2(100) NOT NULL
);
INSERT INTO invoice_notification VALUES (501, 'szamla@dunakanyarflotta.example');

-- Workshop schedule entries of the demo (a worker's link and the time taken).
CREATE TABLE wschedule (
    wschd_id    INTEGER PRIMARY KEY,
    cus_link_id INTEGER NOT NULL,
    w_start     DATE NOT NULL,
    w_end       DATE NOT NULL
);
INSERT INTO wschedule VALUES (1, 11, '2024-03-04 08:00:00', '2024-03-04 10:00:00');
INSERT INTO wschedule VALUES (2, 11, '2024-03-04 13:00:00', '2024-03-04 15:30:00');
