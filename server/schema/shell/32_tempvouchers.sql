-- Temporary vouchers (heads and items written by the store, sales and workshop
-- windows before a module closes them into real vouchers), the articles and stock
-- they refer to, buyer and supplier orders, with a small Hungarian demo set.

CREATE TABLE article (
    art_id      INTEGER PRIMARY KEY,
    art_number  VARCHAR2(40) NOT NULL,
    art_name    VARCHAR2(100),
    artgroup_id INTEGER,
    unit_id     INTEGER,
    locator     VARCHAR2(20),
    deleted     VARCHAR2(1)
);
INSERT INTO article VALUES (1, '1K0615301AA', 'Féktárcsa első', 2, 1, 'A-01-02', NULL);
INSERT INTO article VALUES (2, '03L115562', 'Olajszűrő', 1, 1, 'B-03-11', NULL);
INSERT INTO article VALUES (3, 'G052195M2', 'Motorolaj 5W-30', 1, 2, 'C-00-01', NULL);
INSERT INTO article VALUES (4, '5Q0698151', 'Fékbetét hátsó', 2, 1, NULL, NULL);

-- Units of measure; the names live in params_name ('ART_UNIT').
CREATE TABLE art_unit (
    unit_id INTEGER PRIMARY KEY,
    code    VARCHAR2(10) NOT NULL
);
INSERT INTO art_unit VALUES (1, 'DB');
INSERT INTO art_unit VALUES (2, 'L');
INSERT INTO art_unit VALUES (3, 'ML');
INSERT INTO params_name VALUES ('ART_UNIT', 1, 1, NULL, 'darab', NULL);
INSERT INTO params_name VALUES ('ART_UNIT', 2, 1, NULL, 'piece', NULL);
INSERT INTO params_name VALUES ('ART_UNIT', 1, 2, NULL, 'liter', NULL);
INSERT INTO params_name VALUES ('ART_UNIT', 1, 3, NULL, 'milliliter', NULL);

-- The search values of an article (barcodes, old numbers) by search type.
CREATE TABLE art_search (
    art_id          INTEGER NOT NULL,
    searchtype_code VARCHAR2(20) NOT NULL,
    searchvalue     VARCHAR2(60) NOT NULL
);
INSERT INTO art_search VALUES (1, 'EAN', '5901234123457');
INSERT INTO art_search VALUES (2, 'EAN', '4006381333931');

-- Stock quantities by store type and owner (quantyty is the column's own spelling).
CREATE TABLE store (
    store_id    INTEGER PRIMARY KEY,
    art_id      INTEGER NOT NULL,
    store_type  INTEGER NOT NULL,
    stock_id    INTEGER,
    cus_id      INTEGER,
    cus_link_id INTEGER,
    quantyty    NUMBER(14,4) NOT NULL DEFAULT 0
);
INSERT INTO store VALUES (1, 1, 1, 1, NULL, NULL, 4);
INSERT INTO store VALUES (2, 1, 1, 1, NULL, NULL, 2.5);
INSERT INTO store VALUES (3, 1, 1, 2, NULL, NULL, 7);
INSERT INTO store VALUES (4, 2, 3, NULL, 1, NULL, 3);

CREATE TABLE store_close_head (
    close_id   INTEGER PRIMARY KEY,
    stock_id   INTEGER,
    close_date DATE NOT NULL
);
INSERT INTO store_close_head VALUES (1, 1, '2023-12-31 00:00:00');
INSERT INTO store_close_head VALUES (2, 2, '2024-01-31 00:00:00');

-- Stock-taking in progress on a locator of a store.
CREATE TABLE inventory_location (
    stock_id INTEGER NOT NULL,
    locator  VARCHAR2(20) NOT NULL
);
INSERT INTO inventory_location VALUES (1, 'A-01-02');

CREATE TABLE sup_order_head (
    sord_id INTEGER PRIMARY KEY,
    prefix  VARCHAR2(10),
    state   INTEGER NOT NULL DEFAULT 10
);
INSERT INTO sup_order_head VALUES (1, 'SZM', 20);
INSERT INTO sup_order_head VALUES (2, NULL, 20);
INSERT INTO sup_order_head VALUES (3, 'SZM', 80);

CREATE TABLE buyer_order (
    bord_id    INTEGER PRIMARY KEY,
    art_id     INTEGER,
    quantity   NUMBER(14,4),
    sup_order  INTEGER,
    reserved_q NUMBER(14,4) NOT NULL DEFAULT 0
);
INSERT INTO buyer_order VALUES (1, 1, 2, NULL, 0);
INSERT INTO buyer_order VALUES (2, 1, 2, NULL, 2);
INSERT INTO buyer_order VALUES (3, 2, 1, 1, 1);
INSERT INTO buyer_order VALUES (4, 2, 1, 2, 0);
INSERT INTO buyer_order VALUES (5, 3, 5, 3, 0);

CREATE TABLE move_temp_head (
    temp_id                   INTEGER PRIMARY KEY,
    user_id                   INTEGER,
    memo                      VARCHAR2(2000),
    memo2                     VARCHAR2(2000),
    delegat                   VARCHAR2(60),
    footer_string             VARCHAR2(2000),
    supply_voucher            VARCHAR2(40),
    cre_date                  DATE,
    perform_date              DATE,
    vat_date                  DATE,
    deadline                  DATE,
    costcover                 INTEGER,
    car_id                    INTEGER,
    ten_time                  DATE,
    customer                  INTEGER,
    cus_ver                   INTEGER,
    other_site                INTEGER,
    prefix                    VARCHAR2(10),
    prefix_year               INTEGER,
    prefix_serial             INTEGER,
    original_id               INTEGER,
    deposit                   NUMBER(16,4),
    paytype_id                INTEGER,
    service_type              INTEGER,
    invoice_id                INTEGER,
    order_no                  VARCHAR2(40),
    site_id                   INTEGER,
    own_costcover_id          INTEGER,
    insurance                 NUMBER(16,4),
    insurance_id              INTEGER,
    currency_id               INTEGER,
    rate                      NUMBER(12,4),
    bank_id                   INTEGER,
    agent_id                  INTEGER,
    counter                   VARCHAR2(1),
    voucher_listprice         VARCHAR2(1),
    shipment_address_id       INTEGER,
    discount_s                VARCHAR2(20),
    shipment_type_id          INTEGER,
    pexport                   VARCHAR2(10),
    casco                     VARCHAR2(60),
    cash_settlement           VARCHAR2(1),
    calculation_currency_id   INTEGER,
    calculation_currency_rate NUMBER(12,4),
    bank_account              VARCHAR2(60),
    variable_symbol           VARCHAR2(20),
    payable_flag              VARCHAR2(1),
    payable_memo              VARCHAR2(200),
    print_freestore           VARCHAR2(1),
    order_state_id            INTEGER,
    print_margin_code         VARCHAR2(1)
);
INSERT INTO move_temp_head (temp_id, user_id, cre_date, perform_date, vat_date, customer, prefix, site_id,
                            pexport)
VALUES (1, 2, '2024-02-28 10:00:00', '2024-02-28 00:00:00', '2024-02-28 00:00:00', 1, 'KSZ', 1, '1');

CREATE TABLE move_temp_item (
    temp_id                   INTEGER PRIMARY KEY,
    temp_head_id              INTEGER NOT NULL,
    temptype_id               INTEGER NOT NULL,
    item_no                   INTEGER,
    order_no                  VARCHAR2(40),
    arv_id                    INTEGER,
    art_id                    INTEGER,
    description               VARCHAR2(200),
    quantity                  NUMBER(14,4),
    q_multiplayer             NUMBER(14,4),
    locator                   VARCHAR2(20),
    locator1                  VARCHAR2(20),
    price                     NUMBER(16,4),
    value                     NUMBER(16,4),
    curr_price                NUMBER(16,4),
    curr_netto                NUMBER(16,4),
    curr_vat                  NUMBER(16,4),
    discount_id               INTEGER,
    discount                  NUMBER(8,4),
    tax_id                    INTEGER,
    tax_value                 NUMBER(16,4),
    tax_rate                  NUMBER(8,4),
    memo                      VARCHAR2(2000),
    sup_order                 INTEGER,
    buyer_order               INTEGER,
    tender                    INTEGER,
    store_move                INTEGER,
    wkfitem                   INTEGER,
    from_type                 INTEGER,
    from_id                   INTEGER,
    to_type                   INTEGER,
    to_id                     INTEGER,
    from_id1                  INTEGER,
    to_id1                    INTEGER,
    original_id               INTEGER,
    original_inv_id           INTEGER,
    unit_id                   INTEGER,
    date1                     DATE,
    date2                     DATE,
    serial_number             VARCHAR2(60),
    ksh_id                    INTEGER,
    agent_id                  INTEGER,
    costcoverid               INTEGER,
    lst_hide                  VARCHAR2(1),
    projectguid               VARCHAR2(40),
    info_memo                 VARCHAR2(2000),
    may_return_vat            VARCHAR2(1),
    vhc_factory_inv_indicator VARCHAR2(1),
    sup_order_type            INTEGER,
    add_charge                NUMBER(16,4),
    sell_price_1              VARCHAR2(1),
    dicount_to_price          VARCHAR2(1),
    calculation_value_br      NUMBER(16,4),
    rate                      NUMBER(12,4),
    pm_discount_id            INTEGER,
    refence_supl_price        NUMBER(16,4),
    item_date                 DATE,
    sprint_sale_type_id       INTEGER,
    to_type_x                 INTEGER,
    to_id_x                   INTEGER,
    quantity_x                NUMBER(14,4),
    locator_x                 VARCHAR2(20),
    curr_decimal              INTEGER,
    deposit_id                INTEGER,
    cat_id                    INTEGER,
    witemdivide               INTEGER,
    variable_symbol           VARCHAR2(20),
    shipment_note_num         VARCHAR2(40),
    order_reference_num       VARCHAR2(40),
    supplier_invoice_number   VARCHAR2(40),
    quick_cikkszam            VARCHAR2(40),
    not_prev_invoice          VARCHAR2(1),
    write_change_part         VARCHAR2(1),
    change_sellprice          NUMBER(16,4),
    change_part_item          INTEGER,
    deleted                   VARCHAR2(1)
);
-- A counter sale with two parts, one of them from a buyer order; item 3 is the
-- reversal row of item 1.
INSERT INTO move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, description, quantity, price,
                            value, tax_id, buyer_order, to_type, to_id)
VALUES (1, 1, 1, 1, 1, 'Féktárcsa első', 2, 12500, 25000, 1, NULL, NULL, NULL);
INSERT INTO move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, description, quantity, price,
                            value, tax_id, buyer_order, to_type, to_id)
VALUES (2, 1, 1, 2, 2, 'Olajszűrő', 1, 3900, 3900, 1, 3, 5, 77);
INSERT INTO move_temp_item (temp_id, temp_head_id, temptype_id, item_no, art_id, description, quantity, price,
                            value, tax_id, original_id)
VALUES (3, 1, 1, 3, 1, 'Féktárcsa első', -2, 12500, -25000, 1, 1);

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (340, 100, 'inventory_fixed', 'F', 'y', NULL, NULL, 'Leltár alatti helykód zárolása'),
    (341, 100, 'witem_del_suporder', 'F', NULL, NULL, NULL, 'Szállítói rendeléses tétel törölhető'),
    (342, 100, 'def_store', 'N', NULL, 1, NULL, 'Alapértelmezett raktár'),
    (343, 100, 'change_group_enable', 'F', NULL, NULL, NULL, 'Vevői rendelés cikkcsoport nélkül'),
    (344, 100, 'not_list_negative_discount', 'F', 'y', NULL, NULL, 'Negatív engedmény az árban'),
    (345, 100, 'warning_on_eurocode', 'F', 'y', NULL, NULL, 'Figyelmeztetés eurokódra'),
    (346, 100, 'always_return_1', 'F', NULL, NULL, NULL, 'Cikkszám után mindig keresőablak'),
    (347, 100, 'main_brand_required', 'F', 'y', NULL, NULL, 'Márka kötelező a keresésben'),
    (348, 100, 'store_mix', 'F', NULL, NULL, NULL, 'Vegyes raktár');

-- Which article groups a store may keep, and the excise goods a store may take.
ALTER TABLE artgroup ADD COLUMN excise VARCHAR2(1);
ALTER TABLE stock ADD COLUMN excise_allowed VARCHAR2(1);
CREATE TABLE artgroup_stock (
    artgroup_id INTEGER NOT NULL,
    stock_id    INTEGER NOT NULL
);
INSERT INTO artgroup_stock VALUES (1, 1);
INSERT INTO artgroup_stock VALUES (2, 1);
INSERT INTO artgroup_stock VALUES (2, 2);
UPDATE stock SET excise_allowed = 'Y' WHERE stock_id = 1;
UPDATE artgroup SET excise = 'Y' WHERE artgroup_id = 1;

-- Data types whose changes are sent to synchronisation destinations.
CREATE TABLE changes_types (
    changes_type_id INTEGER PRIMARY KEY,
    datatype        VARCHAR2(30) NOT NULL,
    enabled         VARCHAR2(1)
);
INSERT INTO changes_types VALUES (1, 'ARTICLE', 'Y');
INSERT INTO changes_types VALUES (2, 'SHIPMENT_IN', NULL);
CREATE TABLE changes_dest_link (
    dest_id         INTEGER NOT NULL,
    changes_type_id INTEGER NOT NULL
);
INSERT INTO changes_dest_link VALUES (1, 2);

CREATE TABLE part_suppliers (
    sup_id          INTEGER PRIMARY KEY,
    name            VARCHAR2(60) NOT NULL,
    qr_code_type_id VARCHAR2(30)
);
INSERT INTO part_suppliers VALUES (1, 'Porsche Hungaria Alkatrész', NULL);
INSERT INTO part_suppliers VALUES (2, 'Bosch Car Service Kft.', 'UNIQUE_IDENTIFIER');

-- Repair orders (work sheets), their jobs and vehicles, for the warranty voucher check.
CREATE TABLE car (
    car_id     INTEGER PRIMARY KEY,
    plate      VARCHAR2(20),
    vin        VARCHAR2(17),
    cartype_id INTEGER
);
INSERT INTO car VALUES (1, 'ABC-123', 'WF0LXXGCBL8W12345', 12);
INSERT INTO car VALUES (2, 'MNO-987', 'U5YH2518AJL123456', NULL);
CREATE TABLE worksheet (
    wkf_id             INTEGER PRIMARY KEY,
    car_id             INTEGER,
    km_no              INTEGER,
    advisor            INTEGER,
    gwe_identification VARCHAR2(30)
);
INSERT INTO worksheet VALUES (1, 1, 84500, 2, NULL);
INSERT INTO worksheet VALUES (2, 2, 0, NULL, 'GWE-55');
CREATE TABLE job (
    job_id               INTEGER PRIMARY KEY,
    wkf_id               INTEGER NOT NULL,
    gwe_repair_data_type INTEGER
);
INSERT INTO job VALUES (1, 1, 3);
INSERT INTO job VALUES (2, 2, NULL);
CREATE TABLE job_guar_datas (
    job_id          INTEGER PRIMARY KEY,
    claim_type_code VARCHAR2(10)
);
