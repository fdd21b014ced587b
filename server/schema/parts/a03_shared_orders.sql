-- Buyer and supplier orders, tenders to and from suppliers, under the names the order
-- windows read. The supplier orders' old head table becomes a view of the new one.

-- The new names were read-only aliases until now; the columns themselves take them.
ALTER TABLE buyer_order_head DROP COLUMN buyer_order_head_id;
ALTER TABLE buyer_order_head RENAME COLUMN bhead_id TO buyer_order_head_id;
ALTER TABLE buyer_order_head ADD COLUMN bhead_id INTEGER GENERATED ALWAYS AS (buyer_order_head_id) VIRTUAL;
ALTER TABLE buyer_order_head ADD COLUMN supplier_seat_id INTEGER;
ALTER TABLE buyer_order_head ADD COLUMN order_state_id INTEGER;
ALTER TABLE buyer_order_head ADD COLUMN order_type_id INTEGER;
ALTER TABLE buyer_order_head ADD COLUMN cus_ord_num VARCHAR2(40);
ALTER TABLE buyer_order_head ADD COLUMN est_perform_date DATE;
ALTER TABLE buyer_order_head ADD COLUMN memo VARCHAR2(2000);
ALTER TABLE buyer_order_head ADD COLUMN contact_cus_id INTEGER;
ALTER TABLE buyer_order_head ADD COLUMN car_id INTEGER;
ALTER TABLE buyer_order_head ADD COLUMN print_count INTEGER;

ALTER TABLE buyer_order DROP COLUMN buyer_order_id;
ALTER TABLE buyer_order DROP COLUMN buyer_order_head_id;
ALTER TABLE buyer_order RENAME COLUMN bord_id TO buyer_order_id;
ALTER TABLE buyer_order RENAME COLUMN quantity TO ordered_quantity;
ALTER TABLE buyer_order RENAME COLUMN reserved_q TO reserved_quantity;
ALTER TABLE buyer_order RENAME COLUMN bhead_id TO buyer_order_head_id;
ALTER TABLE buyer_order ADD COLUMN bord_id INTEGER GENERATED ALWAYS AS (buyer_order_id) VIRTUAL;
ALTER TABLE buyer_order ADD COLUMN quantity NUMBER(14,4) GENERATED ALWAYS AS (ordered_quantity) VIRTUAL;
ALTER TABLE buyer_order ADD COLUMN reserved_q NUMBER(14,4) GENERATED ALWAYS AS (reserved_quantity) VIRTUAL;
ALTER TABLE buyer_order ADD COLUMN bhead_id INTEGER GENERATED ALWAYS AS (buyer_order_head_id) VIRTUAL;
ALTER TABLE buyer_order ADD COLUMN item_no INTEGER;
ALTER TABLE buyer_order ADD COLUMN complete_quantity NUMBER(14,4) NOT NULL DEFAULT 0;
ALTER TABLE buyer_order ADD COLUMN supplier_order_id INTEGER;
ALTER TABLE buyer_order ADD COLUMN memo VARCHAR2(2000);
ALTER TABLE buyer_order ADD COLUMN unit_id INTEGER;
ALTER TABLE buyer_order ADD COLUMN order_date DATE;
ALTER TABLE buyer_order ADD COLUMN est_perform_date DATE;
CREATE INDEX buyer_order_head_items ON buyer_order (buyer_order_head_id);

-- The changes of a buyer order item's quantities and state.
CREATE TABLE buyer_order_log (
    buyer_order_log_id INTEGER PRIMARY KEY,
    buyer_order_id     INTEGER NOT NULL,
    mod_date           DATE NOT NULL,
    usr_id             INTEGER,
    ordered_quantity   NUMBER(14,4),
    reserved_quantity  NUMBER(14,4),
    old_state_id       INTEGER,
    new_state_id       INTEGER
);
CREATE INDEX buyer_order_log_item ON buyer_order_log (buyer_order_id);

CREATE TABLE supplier_order_head (
    supplier_order_head_id INTEGER PRIMARY KEY,
    order_prefix           VARCHAR2(10),
    order_year             INTEGER,
    order_serial           INTEGER,
    order_state_id         INTEGER NOT NULL DEFAULT 10,
    order_type_id          INTEGER,
    cus_id                 INTEGER,
    supplier_site_id       INTEGER,
    site_id                INTEGER,
    order_cre_date         DATE,
    cre_usr                INTEGER,
    rapid_ord_num          VARCHAR2(40),
    memo                   VARCHAR2(2000)
);

CREATE TABLE supplier_order (
    supplier_order_id      INTEGER PRIMARY KEY,
    supplier_order_head_id INTEGER NOT NULL REFERENCES supplier_order_head (supplier_order_head_id),
    item_no                INTEGER,
    art_id                 INTEGER,
    buyer_order_id         INTEGER,
    ordered_quantity       NUMBER(14,4),
    complete_quantity      NUMBER(14,4) NOT NULL DEFAULT 0,
    order_price            NUMBER(16,4),
    order_state_id         INTEGER NOT NULL DEFAULT 10,
    memo                   VARCHAR2(2000)
);
CREATE INDEX supplier_order_head_items ON supplier_order (supplier_order_head_id);

INSERT INTO supplier_order_head (supplier_order_head_id, order_prefix, order_state_id)
SELECT sord_id, prefix, state FROM sup_order_head;
DROP TABLE sup_order_head;
CREATE VIEW sup_order_head AS
SELECT supplier_order_head_id sord_id, order_prefix prefix, order_state_id state FROM supplier_order_head;

ALTER TABLE tender_head ADD COLUMN memo VARCHAR2(2000);
ALTER TABLE tender_head ADD COLUMN valid_to DATE;

CREATE TABLE sup_tender_head (
    sup_tender_head_id INTEGER PRIMARY KEY,
    tender_prefix      VARCHAR2(10),
    tender_year        INTEGER,
    tender_serial      INTEGER,
    cus_id             INTEGER,
    site_id            INTEGER,
    cre_date           DATE,
    usr_id             INTEGER,
    memo               VARCHAR2(2000)
);

CREATE TABLE sup_tender_item (
    sup_tender_item_id INTEGER PRIMARY KEY,
    sup_tender_head_id INTEGER NOT NULL REFERENCES sup_tender_head (sup_tender_head_id),
    item_no            INTEGER,
    art_id             INTEGER,
    quantity           NUMBER(14,4),
    price              NUMBER(16,4)
);

ALTER TABLE shipment_item ADD COLUMN invoiced_quantity NUMBER(14,4) NOT NULL DEFAULT 0;
