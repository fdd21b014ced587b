-- The repair order's prints: when it was first printed, its tenders (price offers made
-- from chosen jobs, numbered under a tender prefix) with their lines, and the write
-- transaction that groups the proforma documents of one proforma print.
ALTER TABLE workform ADD COLUMN first_print_date DATE;
ALTER TABLE invoice ADD COLUMN proforma_tran_id INTEGER;
ALTER TABLE internal_voucher_head ADD COLUMN proforma_tran_id INTEGER;

CREATE TABLE wkf_tender (
    ten_id            INTEGER PRIMARY KEY,
    wkf_id            INTEGER NOT NULL,
    prefix_str        VARCHAR2(10) NOT NULL,
    ten_year          INTEGER,
    ten_serial        INTEGER,
    ten_prefix        VARCHAR2(40),
    cre_date          DATE,
    user_id           INTEGER,
    netto             NUMBER,
    brutto            NUMBER,
    parts_netto       NUMBER,
    parts_brutto      NUMBER,
    lab_netto         NUMBER,
    lab_brutto        NUMBER,
    other_netto       NUMBER,
    other_brutto      NUMBER,
    encrypt_artnumber VARCHAR2(1)
);

CREATE TABLE wkf_tender_item (
    ten_item_id INTEGER PRIMARY KEY,
    ten_id      INTEGER NOT NULL,
    job_id      INTEGER,
    item_no     INTEGER,
    witype_id   INTEGER,
    menutype    INTEGER,
    art_number  VARCHAR2(40),
    description VARCHAR2(400),
    quantity    NUMBER,
    price       NUMBER,
    discount    NUMBER,
    netto       NUMBER,
    tax_rate    NUMBER,
    brutto      NUMBER
);

-- The footers of repair-order prints (wkf_tender empty) and of tenders ("y"): for a
-- prefix, for a brand (no prefix), or for every order (neither).
CREATE TABLE wkf_footer (
    id           INTEGER PRIMARY KEY,
    prefix_value VARCHAR2(10),
    brand_id     INTEGER,
    wkf_tender   VARCHAR2(1),
    description  VARCHAR2(4000)
);
INSERT INTO wkf_footer VALUES (1, NULL, 0, NULL, 'A javítás során kiszerelt alkatrészeket kérésre visszaadjuk.');
INSERT INTO wkf_footer VALUES (2, NULL, 0, 'y', 'Az árajánlat 30 napig érvényes.');

-- The titles of the repair-order copies and the switches of the repair-order print.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (96101, 100, 'workform_name', 'S', NULL, NULL, 'MUNKALAP', 'A munkalap ügyfél példányának címe'),
    (96102, 100, 'workform_service_name', 'S', NULL, NULL, 'MUNKALAP - SZERVIZ PÉLDÁNY',
     'A munkalap szerviz példányának címe'),
    (96103, 100, 'claim_workform_service_name', 'S', NULL, NULL, 'REKLAMÁCIÓS MUNKALAP - SZERVIZ PÉLDÁNY',
     'A reklamációs munkalap szerviz példányának címe'),
    (96104, 100, 'ml_print_cust_serv_copy', 'F', NULL, NULL, NULL, 'Munkalap ügyfél és szerviz példány egyszerre'),
    (96105, 100, 'save_workform_print_pdf', 'F', NULL, NULL, NULL, 'A munkalap nyomtatás PDF másolata mellékletként'),
    (96106, 100, 'print_wkf_tender_with_repir_order', 'F', NULL, NULL, NULL, 'Árajánlat a munkalappal együtt');
