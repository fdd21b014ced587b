-- The code tables of the master-data registers: their rights, their names per language
-- (params_name), the columns the registers keep beyond the global lists, and the
-- checks that refuse deleting a code still in use.

INSERT INTO zsm_function VALUES ('cus_params_view', 'Partner törzsadatok megtekintése');
INSERT INTO zsm_function VALUES ('cus_params', 'Partner törzsadatok szerkesztése');
INSERT INTO zsm_function VALUES ('currency_edit', 'Devizanemek és árfolyamok szerkesztése');
INSERT INTO zsm_function VALUES ('docketing_params_view', 'Iktatás törzsadatok megtekintése');
INSERT INTO zsm_function VALUES ('docketing_params_edit', 'Iktatás törzsadatok szerkesztése');
INSERT INTO zsm_function VALUES ('vat_code', 'ÁFA kódok szerkesztése');
INSERT INTO zsm_function VALUES ('ksh_numbers_view', 'KSH számok megtekintése');
INSERT INTO zsm_function VALUES ('ksh_numbers', 'KSH számok szerkesztése');
INSERT INTO zsm_function VALUES ('booking_codes_view', 'Számla jogcímek megtekintése');
INSERT INTO zsm_function VALUES ('booking_codes', 'Számla jogcímek szerkesztése');
INSERT INTO zsm_function VALUES ('cust_type_edit', 'Partnercsoport összerendelés');
INSERT INTO zsm_function VALUES ('actions_view', 'Akciók megtekintése');
INSERT INTO zsm_function VALUES ('actions', 'Akciók szerkesztése');
INSERT INTO zsm_function VALUES ('customer_export', 'Partnerek exportálása');
INSERT INTO zsm_function VALUES ('vat_code_view', 'ÁFA kódok megtekintése');
INSERT INTO zsm_function VALUES ('currency_view', 'Devizanemek megtekintése');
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
