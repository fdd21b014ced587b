-- Supplier invoices and stock-takes: the invoice's direction, what subcontractors
-- charged for work items, the importer's billing data and the stock-take's heads,
-- ranges and counted items.

ALTER TABLE invoice ADD COLUMN in_out VARCHAR2(1);
ALTER TABLE invoice ADD COLUMN payable_date DATE;
ALTER TABLE invoice ADD COLUMN payable_usr_id INTEGER;

CREATE TABLE billing_data (
    billing_data_id INTEGER PRIMARY KEY,
    brand_id        INTEGER,
    site_id         INTEGER,
    cus_id          INTEGER,
    invoice_number  VARCHAR2(40),
    art_number      VARCHAR2(40),
    quantity        NUMBER(14,4),
    price           NUMBER(16,4),
    import_date     DATE,
    status          INTEGER,
    deleted         VARCHAR2(1)
);

CREATE TABLE external_divide (
    ext_div_id     INTEGER PRIMARY KEY,
    alv_cus        INTEGER NOT NULL,
    invoice_number VARCHAR2(40),
    inv_id         INTEGER,
    value          NUMBER(16,4) NOT NULL DEFAULT 0,
    certified      VARCHAR2(1),
    witem_id       INTEGER NOT NULL,
    invitem_id     INTEGER,
    intvitem_id    INTEGER
);
CREATE INDEX external_divide_item ON external_divide (witem_id);

CREATE TABLE inventory_head (
    inventory_id INTEGER PRIMARY KEY,
    site_id      INTEGER,
    create_date  DATE NOT NULL,
    usr_id       INTEGER,
    close_date   DATE,
    memo         VARCHAR2(60)
);

CREATE TABLE inventory_locators (
    inventory_locators_id INTEGER PRIMARY KEY,
    inventory_id          INTEGER NOT NULL REFERENCES inventory_head (inventory_id),
    stock_id              INTEGER NOT NULL,
    from_loc              VARCHAR2(20),
    to_loc                VARCHAR2(20)
);

CREATE TABLE inventory_items (
    inventory_item_id     INTEGER PRIMARY KEY,
    inventory_id          INTEGER NOT NULL REFERENCES inventory_head (inventory_id),
    inventory_locators_id INTEGER,
    art_id                INTEGER NOT NULL,
    location              VARCHAR2(20),
    serial_number         VARCHAR2(60),
    inventory_quantity    NUMBER(14,4),
    store_quantity        NUMBER(14,4),
    price                 NUMBER(16,4)
);
CREATE INDEX inventory_items_head ON inventory_items (inventory_id);
