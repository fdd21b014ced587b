-- The code tables of the master-data registers: their rights, their names per language
-- (params_name), the columns the registers keep beyond the global lists, and the
-- checks that refuse deleting a code still in use.

INSERT INTO zsm_function (function_code, description) VALUES ('cus_params_view', 'Partner törzsadatok megtekintése');
INSERT INTO zsm_function (function_code, description) VALUES ('cus_params', 'Partner törzsadatok szerkesztése');
INSERT INTO zsm_function (function_code, description) VALUES ('currency_edit', 'Devizanemek és árfolyamok szerkesztése');
INSERT INTO zsm_function (function_code, description) VALUES ('docketing_params_view', 'Iktatás törzsadatok megtekintése');
INSERT INTO zsm_function (function_code, description) VALUES ('docketing_params_edit', 'Iktatás törzsadatok szerkesztése');
INSERT INTO zsm_function (function_code, description) VALUES ('vat_code', 'ÁFA kódok szerkesztése');
INSERT INTO zsm_function (function_code, description) VALUES ('ksh_numbers_view', 'KSH számok megtekintése');
INSERT INTO zsm_function (function_code, description) VALUES ('ksh_numbers', 'KSH számok szerkesztése');
INSERT INTO zsm_function (function_code, description) VALUES ('booking_codes_view', 'Számla jogcímek megtekintése');
INSERT INTO zsm_function (function_code, description) VALUES ('booking_codes', 'Számla jogcímek szerkesztése');
INSERT INTO zsm_function (function_code, description) VALUES ('cust_type_edit', 'Partnercsoport összerendelés');
INSERT INTO zsm_function (function_code, description) VALUES ('actions_view', 'Akciók megtekintése');
INSERT INTO zsm_function (function_code, description) VALUES ('actions', 'Akciók szerkesztése');
INSERT INTO zsm_function (function_code, description) VALUES ('customer_export', 'Partnerek exportálása');
INSERT INTO zsm_function (function_code, description) VALUES ('vat_code_view', 'ÁFA kódok megtekintése');
INSERT INTO zsm_function (function_code, description) VALUES ('currency_view', 'Devizanemek megtekintése');
-- The administrator keeps every code table.
INSERT INTO zsm_user_right (user_id, function_code)
SELECT 1, function_code FROM zsm_function
 WHERE function_code IN ('cus_params', 'cus_params_view', 'currency_edit', 'docketing_params_view',
                         'docketing_params_edit', 'vat_code', 'ksh_numbers_view', 'ksh_numbers',
                         'booking_codes_view', 'booking_codes', 'cust_type_edit', 'actions_view', 'actions',
                         'customer_export', 'vat_code_view', 'currency_view');

-- The site this database belongs to (self_site in the client's SQL).
CREATE TABLE qiro_self_site (site_id INTEGER NOT NULL);
INSERT INTO qiro_self_site VALUES (1);

-- Countries: names per language.
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
SELECT 'COUNTRY_CODE', 1, country_code_id, description, NULL FROM country_code;
INSERT INTO params_name VALUES ('COUNTRY_CODE', 2, 1, NULL, 'Hungary', NULL);
INSERT INTO params_name VALUES ('COUNTRY_CODE', 2, 2, NULL, 'Austria', NULL);
INSERT INTO params_name VALUES ('COUNTRY_CODE', 2, 3, NULL, 'Germany', NULL);
INSERT INTO country_code VALUES (7, 'SK', 'Szlovákia', 'Y', NULL, NULL);
INSERT INTO country_code VALUES (8, 'RO', 'Románia', 'Y', NULL, NULL);
INSERT INTO country_code VALUES (9, 'HR', 'Horvátország', 'Y', NULL, 'y');
INSERT INTO params_name VALUES ('COUNTRY_CODE', 1, 7, NULL, 'Szlovákia', NULL);
INSERT INTO params_name VALUES ('COUNTRY_CODE', 1, 8, NULL, 'Románia', 'Határon túli partnerek');
INSERT INTO params_name VALUES ('COUNTRY_CODE', 1, 9, NULL, 'Horvátország', NULL);

CREATE TRIGGER country_code_in_use BEFORE UPDATE OF deleted ON country_code
WHEN NEW.deleted IS NOT NULL AND OLD.deleted IS NULL
 AND EXISTS (SELECT 1 FROM customer WHERE country_code_id = NEW.country_code_id AND deleted IS NULL)
BEGIN
    SELECT RAISE(ABORT, 'ORA-20961: Az országkódot partner használja, nem törölhető!');
END;

-- Currencies: VAT decimals on invoices, the fractional unit, names and short names.
ALTER TABLE currency ADD COLUMN tax_dec NUMBER(1) DEFAULT 0;
ALTER TABLE currency ADD COLUMN decimals_name VARCHAR2(3);
ALTER TABLE currency ADD COLUMN curr_unit NUMBER(10);
UPDATE currency SET tax_dec = 0, decimals_name = 'FIL' WHERE iso_code = 'HUF';
UPDATE currency SET tax_dec = 2, decimals_name = 'CNT' WHERE iso_code = 'EUR';
UPDATE currency SET tax_dec = 2, decimals_name = 'CNT' WHERE iso_code = 'USD';
UPDATE currency SET tax_dec = 2, decimals_name = 'HAL' WHERE iso_code = 'CZK';
INSERT INTO params_name VALUES ('CURRENCY', 1, 1, NULL, 'Magyar forint', 'Ft');
INSERT INTO params_name VALUES ('CURRENCY', 1, 2, NULL, 'Euró', 'EUR');
INSERT INTO params_name VALUES ('CURRENCY', 1, 3, NULL, 'Amerikai dollár', 'USD');
INSERT INTO params_name VALUES ('CURRENCY', 1, 4, NULL, 'Cseh korona', 'Kč');
INSERT INTO params_name VALUES ('CURRENCY', 2, 1, NULL, 'Hungarian forint', 'HUF');
INSERT INTO params_name VALUES ('CURRENCY', 2, 2, NULL, 'Euro', 'EUR');

CREATE TRIGGER currency_in_use BEFORE UPDATE OF deleted ON currency
WHEN NEW.deleted IS NOT NULL AND OLD.deleted IS NULL
 AND (EXISTS (SELECT 1 FROM cash WHERE currency_id = NEW.currency_id AND deleted IS NULL)
      OR EXISTS (SELECT 1 FROM country_code WHERE currency_id = NEW.currency_id AND deleted IS NULL))
BEGIN
    SELECT RAISE(ABORT, 'ORA-20962: A devizanemet pénztár vagy ország használja, nem törölhető!');
END;

-- Docketing types and the folders of each site.
CREATE TABLE docketing_type (
    docketing_type_id   INTEGER PRIMARY KEY,
    docketing_type_code VARCHAR2(20) NOT NULL,
    deleted             VARCHAR2(1)
);
INSERT INTO docketing_type VALUES (1, 'BEJ', NULL);
INSERT INTO docketing_type VALUES (2, 'KIM', NULL);
INSERT INTO docketing_type VALUES (3, 'SZERZ', NULL);
INSERT INTO docketing_type VALUES (4, 'REKL', 'y');
INSERT INTO params_name VALUES ('DOCKETING_TYPE', 1, 1, NULL, 'Bejövő levél', NULL);
INSERT INTO params_name VALUES ('DOCKETING_TYPE', 1, 2, NULL, 'Kimenő levél', NULL);
INSERT INTO params_name VALUES ('DOCKETING_TYPE', 1, 3, NULL, 'Szerződés', 'Adásvételi és szerviz szerződések');
INSERT INTO params_name VALUES ('DOCKETING_TYPE', 1, 4, NULL, 'Reklamáció', NULL);

CREATE TABLE docketing_folder (
    docketing_folder_id   INTEGER PRIMARY KEY,
    docketing_folder_code VARCHAR2(20) NOT NULL,
    site_id               INTEGER,
    deleted               VARCHAR2(1)
);
INSERT INTO docketing_folder VALUES (1, 'D2026-01', 1, NULL);
INSERT INTO docketing_folder VALUES (2, 'D2026-02', 1, NULL);
INSERT INTO docketing_folder VALUES (3, 'GY2026-01', 2, NULL);
INSERT INTO params_name VALUES ('DOCKETING_FOLDER', 1, 1, NULL, 'Értékesítés 2026', NULL);
INSERT INTO params_name VALUES ('DOCKETING_FOLDER', 1, 2, NULL, 'Szerviz 2026', NULL);
INSERT INTO params_name VALUES ('DOCKETING_FOLDER', 1, 3, NULL, 'Győri iratok 2026', NULL);

-- Documents filed under a type and folder (what makes a type or folder "in use").
CREATE TABLE docketing (
    docketing_id        INTEGER PRIMARY KEY,
    docketing_type_id   INTEGER,
    docketing_folder_id INTEGER,
    cus_id              INTEGER,
    subject             VARCHAR2(200),
    deleted             VARCHAR2(1)
);
INSERT INTO docketing VALUES (1, 3, 1, 2, 'Flotta keretszerződés 2026', NULL);

CREATE TRIGGER docketing_type_in_use BEFORE UPDATE OF deleted ON docketing_type
WHEN NEW.deleted IS NOT NULL AND OLD.deleted IS NULL
 AND EXISTS (SELECT 1 FROM docketing WHERE docketing_type_id = NEW.docketing_type_id AND deleted IS NULL)
BEGIN
    SELECT RAISE(ABORT, 'ORA-20963: Az iktatás típust iktatott irat használja, nem törölhető!');
END;
CREATE TRIGGER docketing_folder_in_use BEFORE UPDATE OF deleted ON docketing_folder
WHEN NEW.deleted IS NOT NULL AND OLD.deleted IS NULL
 AND EXISTS (SELECT 1 FROM docketing WHERE docketing_folder_id = NEW.docketing_folder_id AND deleted IS NULL)
BEGIN
    SELECT RAISE(ABORT, 'ORA-20964: A dossziét iktatott irat használja, nem törölhető!');
END;
-- A new folder belongs to the database's own site.
CREATE TRIGGER docketing_folder_site AFTER INSERT ON docketing_folder
WHEN NEW.site_id IS NULL
BEGIN
    UPDATE docketing_folder SET site_id = (SELECT site_id FROM qiro_self_site)
     WHERE docketing_folder_id = NEW.docketing_folder_id;
END;

-- Exchange rates: the central, accounting and VAT price of a currency for a day.
ALTER TABLE rate ADD COLUMN central_price NUMBER(16,6);
ALTER TABLE rate ADD COLUMN acount_price NUMBER(16,6);
ALTER TABLE rate ADD COLUMN vat_price NUMBER(16,6);
ALTER TABLE rate ADD COLUMN inverse_rate NUMBER(16,6);
UPDATE rate SET central_price = rate, acount_price = rate, vat_price = rate;
-- A week of rates up to the day the database was made.
INSERT INTO rate (currency_id, curr_date, rate, sell_rate, buy_rate, central_price, acount_price, vat_price)
WITH RECURSIVE days(n) AS (SELECT 0 UNION ALL SELECT n + 1 FROM days WHERE n < 6),
     quotes(currency_id, base) AS (VALUES (2, 395.20), (3, 362.80), (4, 15.71))
SELECT q.currency_id, date('now', '-' || d.n || ' day') || ' 00:00:00',
       round(q.base + d.n * 0.35, 2), round(q.base + d.n * 0.35, 2), round(q.base + d.n * 0.35, 2),
       round(q.base + d.n * 0.35, 6), round(q.base + d.n * 0.35 + 0.5, 6), round(q.base + d.n * 0.35, 6)
  FROM days d, quotes q;

-- What the rate register asks of issued invoices: their state and currency.
ALTER TABLE invoice ADD COLUMN inv_st_id INTEGER;
ALTER TABLE invoice ADD COLUMN currency_id INTEGER;

-- VAT codes: their qualification for the tax authority, reclaimability, analytics,
-- the codes delivered with the system, the "1/VAT" constant and the validity rows.
ALTER TABLE taxcode ADD COLUMN may_return VARCHAR2(1);
ALTER TABLE taxcode ADD COLUMN kulonbozet VARCHAR2(1);
ALTER TABLE taxcode ADD COLUMN vat_margin_scheme_percent NUMBER(5,2);
ALTER TABLE taxcode ADD COLUMN reverse_vat VARCHAR2(1);
ALTER TABLE taxcode ADD COLUMN out_of_vat VARCHAR2(50);
ALTER TABLE taxcode ADD COLUMN vat_exemption VARCHAR2(50);
ALTER TABLE taxcode ADD COLUMN analitika VARCHAR2(1);
ALTER TABLE taxcode ADD COLUMN zentho_code_flag VARCHAR2(1);
ALTER TABLE taxcode ADD COLUMN tax_cz_const NUMBER(12,10);
UPDATE taxcode SET may_return = 'y', analitika = 'y';
UPDATE taxcode SET zentho_code_flag = 'y' WHERE tax_id IN (1, 4, 5);
UPDATE taxcode SET vat_exemption = 'KBAET' WHERE tax_id = 4;
UPDATE taxcode SET vat_exemption = 'EAM' WHERE tax_id = 5;
UPDATE taxcode SET tax_cz_const = round(tax_value * 1.0 / (100 + tax_value), 4);
CREATE VIEW tax_code_date AS SELECT tax_id, valid_from, valid_to FROM taxcode;
CREATE VIEW taxcode_cz AS SELECT tax_id, tax_cz_const tax_constans FROM taxcode;

CREATE TRIGGER taxcode_in_use BEFORE UPDATE OF deleted ON taxcode
WHEN NEW.deleted IS NOT NULL AND OLD.deleted IS NULL
 AND EXISTS (SELECT 1 FROM prefix WHERE tax_id = NEW.tax_id AND deleted IS NULL)
BEGIN
    SELECT RAISE(ABORT, 'ORA-20965: Az ÁFA kódot bizonylat előtag használja, nem törölhető!');
END;

-- Customer types: the code may be empty, a type has a category, a dealer category, a
-- make or a kind of work, and the system's own types are marked.
CREATE TABLE custype_new (
    custype_id      INTEGER PRIMARY KEY,
    code            VARCHAR2(10),
    description     VARCHAR2(60),
    deleted         VARCHAR2(1),
    custype_code    INTEGER,
    standard_flag   VARCHAR2(1),
    dealer_flag     VARCHAR2(1),
    brand_id        INTEGER,
    worktype_id     INTEGER,
    system_category VARCHAR2(1),
    warning_message VARCHAR2(255)
);
INSERT INTO custype_new (custype_id, code, description, deleted, custype_code, standard_flag)
SELECT custype_id, code, description, deleted, custype_code, standard_flag FROM custype;
DROP TABLE custype;
ALTER TABLE custype_new RENAME TO custype;
UPDATE custype SET standard_flag = 's', system_category = 'y' WHERE custype_id IN (1, 2);
UPDATE custype SET standard_flag = 'M', warning_message = 'Flottaszerződés szerinti árak!' WHERE custype_id = 3;
INSERT INTO custype (custype_id, code, description, custype_code, standard_flag, brand_id)
VALUES (4, NULL, 'Ford kiemelt partner', 40, 'R', 1);
INSERT INTO custype (custype_id, code, description, custype_code, standard_flag, dealer_flag)
VALUES (5, NULL, 'Márkakereskedő', 50, 'M', 'A');
INSERT INTO custype (custype_id, code, description, custype_code, standard_flag, worktype_id)
VALUES (6, NULL, 'Garanciális partner', 60, 'D', 2);
INSERT INTO params_name VALUES ('CUSTYPE', 1, 1, NULL, 'Magánszemély', NULL);
INSERT INTO params_name VALUES ('CUSTYPE', 1, 2, NULL, 'Cég', NULL);
INSERT INTO params_name VALUES ('CUSTYPE', 1, 4, NULL, 'Ford kiemelt partner', 'Kedvezményes alkatrészár');
INSERT INTO params_name VALUES ('CUSTYPE', 1, 5, NULL, 'Márkakereskedő', NULL);
INSERT INTO params_name VALUES ('CUSTYPE', 1, 6, NULL, 'Garanciális partner', NULL);

CREATE TABLE custype_type (
    custytetype_id INTEGER PRIMARY KEY,
    code           VARCHAR2(1) NOT NULL
);
INSERT INTO custype_type VALUES (1, 's');
INSERT INTO custype_type VALUES (2, 'R');
INSERT INTO custype_type VALUES (3, 'M');
INSERT INTO custype_type VALUES (4, 'D');
INSERT INTO params_name VALUES ('CUSTYPE_TYPE', 1, 1, NULL, 'Rendszer', NULL);
INSERT INTO params_name VALUES ('CUSTYPE_TYPE', 1, 2, NULL, 'Márka csoport', NULL);
INSERT INTO params_name VALUES ('CUSTYPE_TYPE', 1, 3, NULL, 'Egyedi csoport', NULL);
INSERT INTO params_name VALUES ('CUSTYPE_TYPE', 1, 4, NULL, 'Munka csoport', NULL);

CREATE TABLE custype_dealer (
    custytedealer_id INTEGER PRIMARY KEY,
    code             VARCHAR2(1) NOT NULL
);
INSERT INTO custype_dealer VALUES (1, 'A');
INSERT INTO custype_dealer VALUES (2, 'B');
INSERT INTO params_name VALUES ('CUSTYPE_DEALER', 1, 1, NULL, 'Márkakereskedő', NULL);
INSERT INTO params_name VALUES ('CUSTYPE_DEALER', 1, 2, NULL, 'Viszonteladó', NULL);

-- Discounts of customer types (what keeps a make group from being deleted).
ALTER TABLE discount ADD COLUMN custype_id INTEGER;
ALTER TABLE discount ADD COLUMN deleted VARCHAR2(1);
INSERT INTO discount (discount_id, discount_head_id, artgroup_id, custype_id, discount_value)
VALUES (11, 2, 2, 4, 8);
INSERT INTO params_name VALUES ('CUSTYPE', 1, 20, NULL, 'Szerelők', NULL);
INSERT INTO params_name VALUES ('CUSTYPE', 1, 21, NULL, 'Ügyintézők', NULL);
INSERT INTO params_name VALUES ('CUSTYPE', 1, 22, NULL, 'Vezetők', NULL);
INSERT INTO params_name VALUES ('CUSTYPE', 1, 23, NULL, 'Külső dolgozók', NULL);

-- Statistical numbers and their kinds.
CREATE TABLE ksh_type (
    ksh_type_id  INTEGER PRIMARY KEY,
    def_ksh_type VARCHAR2(1),
    deleted      VARCHAR2(1)
);
INSERT INTO ksh_type VALUES (1, 'y', NULL);
INSERT INTO ksh_type VALUES (2, NULL, NULL);
INSERT INTO params_name VALUES ('KSH_TYPE', 1, 1, NULL, 'VTSZ', 'Vámtarifaszám');
INSERT INTO params_name VALUES ('KSH_TYPE', 1, 2, NULL, 'SZJ', 'Szolgáltatási jegyzékszám');

CREATE TABLE ksh_number (
    ksh_id           INTEGER PRIMARY KEY,
    ksh_type_id      INTEGER NOT NULL,
    ksh_number       VARCHAR2(20) NOT NULL,
    guid             VARCHAR2(40),
    zentho_code_flag VARCHAR2(1),
    deleted          VARCHAR2(1)
);
INSERT INTO ksh_number VALUES (11, 1, '8708', NULL, 'y', NULL);
INSERT INTO ksh_number VALUES (12, 1, '4011', NULL, NULL, NULL);
INSERT INTO ksh_number VALUES (13, 2, '50.20', NULL, NULL, NULL);
INSERT INTO ksh_number VALUES (14, 1, '8708 99', NULL, NULL, NULL);
INSERT INTO params_name VALUES ('KSH_NUMBER', 1, 11, NULL, 'Gépjármű alkatrészek', NULL);
INSERT INTO params_name VALUES ('KSH_NUMBER', 1, 12, NULL, 'Gumiabroncsok', NULL);
INSERT INTO params_name VALUES ('KSH_NUMBER', 1, 13, NULL, 'Gépjárműjavítás', NULL);
INSERT INTO params_name VALUES ('KSH_NUMBER', 1, 14, NULL, 'Egyéb alkatrészek', NULL);
