-- Invoices as the checks before writing see them, the partners' cash turnover,
-- compensation entries, and the name days of the partner windows.

CREATE TABLE invoice (
    inv_id         INTEGER PRIMARY KEY,
    inv_type_id    INTEGER NOT NULL,
    prefix         VARCHAR2(10),
    cus_id         INTEGER,
    filing_prefix  VARCHAR2(30),
    sup_inv_number VARCHAR2(30),
    create_date    DATE,
    perform_date   DATE,
    inv_std_id     INTEGER
);
INSERT INTO invoice VALUES (1, 1, 'KSZ', 1, 'KSZ-2024/000041', NULL, '2024-02-26 00:00:00', '2024-02-26 00:00:00', NULL);
INSERT INTO invoice VALUES (2, 1, 'KSZ', 2, 'KSZ-2024/000042', NULL, '2024-02-28 00:00:00', '2024-02-27 00:00:00', NULL);
INSERT INTO invoice VALUES (3, 3, 'SZB', 2, 'SZB-2024/000007', 'DF-2024-118', '2024-02-20 00:00:00', '2024-02-20 00:00:00', NULL);
-- A second partner with the same tax number as partner 2 (a branch office).
INSERT INTO customer (cus_id, cus_name, cus_cessnum, cus_eu_cessnum, country_code_id, cus_postcode, cus_firm_flg)
VALUES (7, 'Dunakanyar Flotta Kft. Győri fióktelep', '23456789-2-13', NULL, 1, '9021', 'Y');

-- Cash paid by partners (amounts in forints, positive).
CREATE TABLE cash_document (
    cash_doc_id INTEGER PRIMARY KEY,
    cus_id      INTEGER NOT NULL,
    doc_type    VARCHAR2(1) NOT NULL,
    doc_date    DATE NOT NULL,
    amount      NUMBER(16,2) NOT NULL
);
INSERT INTO cash_document VALUES (1, 2, 'J', '2024-03-01 09:10:00', 1200000);
INSERT INTO cash_document VALUES (2, 2, 'J', '2024-02-27 11:00:00', 900000);
INSERT INTO cash_document VALUES (3, 2, 'J', '2024-03-04 15:30:00', 300000);

CREATE TABLE kompenzacio (
    komp_id     INTEGER PRIMARY KEY,
    biz_szam    VARCHAR2(30) NOT NULL,
    megjegyzes  VARCHAR2(60),
    aosszeg     NUMBER(16,2),
    customer    VARCHAR2(100),
    inv_tip     VARCHAR2(1),
    datum       DATE,
    user_id     INTEGER,
    jogcim      VARCHAR2(60),
    kiegy_dat   DATE,
    megjegyzes2 VARCHAR2(200)
);

INSERT INTO zsm_function VALUES ('cashier_limit_enable', 'Készpénzlimit feletti pénztárbizonylat');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (360, 100, 'perform_create_date', 'N', NULL, 15, NULL, 'Teljesítés és kiállítás eltérése (nap)'),
    (361, 100, 'nav_online_invoice_max_diff_invoice_issue_date', 'N', NULL, 5, NULL, 'NAV tolerancia (nap)'),
    (362, 100, 'nav_online_invoice_max_diff_invoice_modification_issue_date', 'N', NULL, 0, NULL,
     'NAV tolerancia módosító okiratnál (nap)'),
    (363, 100, 'cash_limit', 'N', NULL, 1500000, NULL, 'Havi készpénzlimit (Ft)'),
    (364, 100, 'deposit_with_vat', 'F', NULL, NULL, NULL, 'Előleg ÁFÁ-val'),
    (365, 100, 'vat_date_in_head', 'F', NULL, NULL, NULL, 'ÁFA-dátum a fejben'),
    (366, 100, 'new_accounting', 'F', NULL, NULL, NULL, 'Új könyvelési háttér');

-- Name days: first names, the days of the year and their links per country; the names
-- themselves live in params_name ('FORENAME') in each language.
CREATE TABLE forename (
    forename_id INTEGER PRIMARY KEY,
    gender      VARCHAR2(1)
);
INSERT INTO forename VALUES (1, 'F');
INSERT INTO forename VALUES (2, 'N');
INSERT INTO forename VALUES (3, 'F');
INSERT INTO params_name VALUES ('FORENAME', 1, 1, NULL, 'János', NULL);
INSERT INTO params_name VALUES ('FORENAME', 1, 2, NULL, 'Ágnes', NULL);
INSERT INTO params_name VALUES ('FORENAME', 1, 3, NULL, 'D''Artagnan', NULL);
INSERT INTO params_name VALUES ('FORENAME', 2, 1, NULL, 'John', NULL);
CREATE TABLE days_of_year (
    days_of_year_id    INTEGER PRIMARY KEY,
    days_of_year_month INTEGER NOT NULL,
    days_of_year_day   INTEGER NOT NULL
);
INSERT INTO days_of_year VALUES (1, 1, 21);
INSERT INTO days_of_year VALUES (2, 6, 24);
INSERT INTO days_of_year VALUES (3, 12, 27);
INSERT INTO days_of_year VALUES (4, 4, 1);
CREATE TABLE nameday (
    nameday_id      INTEGER PRIMARY KEY,
    country_code_id INTEGER NOT NULL,
    forename_id     INTEGER NOT NULL,
    days_of_year_id INTEGER NOT NULL,
    deleted         VARCHAR2(1)
);
INSERT INTO nameday VALUES (1, 1, 1, 2, NULL);
INSERT INTO nameday VALUES (2, 1, 1, 3, NULL);
INSERT INTO nameday VALUES (3, 1, 2, 1, NULL);
INSERT INTO nameday VALUES (4, 1, 3, 4, NULL);
INSERT INTO nameday VALUES (5, 1, 2, 4, 'Y');
