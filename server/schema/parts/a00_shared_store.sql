-- The stock side shared by the parts, repair-order and vehicle windows: store rows by
-- the names the windows read, the store types, the brands a warehouse serves, the
-- minimum and maximum stock, and the store closings with their per-article totals.
-- Old column names stay readable where built queries still use them.

ALTER TABLE store RENAME COLUMN store_type TO storetype_id;
ALTER TABLE store ADD COLUMN store_type INTEGER GENERATED ALWAYS AS (storetype_id) VIRTUAL;
ALTER TABLE store ADD COLUMN location VARCHAR2(20);
ALTER TABLE store ADD COLUMN site_id INTEGER;
ALTER TABLE store ADD COLUMN serial_number VARCHAR2(60);
ALTER TABLE store ADD COLUMN storeprice NUMBER(16,4);
CREATE INDEX store_art ON store (art_id, storetype_id);
-- An own store row lies at its warehouse's site.
UPDATE store SET site_id = (SELECT s.site_id FROM stock s WHERE s.stock_id = store.stock_id)
 WHERE stock_id IS NOT NULL;

-- Store types: 1 own stock, 3 consignment at a customer, 4 own stock elsewhere,
-- 6 reserved for a customer, 8 stored tyres, 9 on the way between sites.
CREATE TABLE storetype (
    storetype_id INTEGER PRIMARY KEY,
    code         VARCHAR2(20) NOT NULL,
    deleted      VARCHAR2(1)
);
INSERT INTO storetype (storetype_id, code) VALUES
    (1, 'STORE'), (3, 'CUSTOMER'), (4, 'WORKER'), (6, 'RESERVED'), (8, 'TYRE'), (9, 'TRANSIT');
INSERT INTO params_name VALUES ('STORETYPE', 1, 1, NULL, 'Raktár', NULL);
INSERT INTO params_name VALUES ('STORETYPE', 1, 3, NULL, 'Vevőnél', NULL);
INSERT INTO params_name VALUES ('STORETYPE', 1, 4, NULL, 'Dolgozónál', NULL);
INSERT INTO params_name VALUES ('STORETYPE', 1, 6, NULL, 'Foglalt', NULL);
INSERT INTO params_name VALUES ('STORETYPE', 1, 8, NULL, 'Tárolt gumi', NULL);
INSERT INTO params_name VALUES ('STORETYPE', 1, 9, NULL, 'Telepközi szállítás alatt', NULL);

CREATE TABLE stock_brand (
    stock_id INTEGER NOT NULL,
    brand_id INTEGER NOT NULL,
    PRIMARY KEY (stock_id, brand_id)
);

CREATE TABLE store_min_max (
    store_min_max_id INTEGER PRIMARY KEY,
    art_id           INTEGER NOT NULL,
    stock_id         INTEGER NOT NULL,
    min_quantity     NUMBER(14,4),
    max_quantity     NUMBER(14,4),
    min_service_quantity NUMBER(14,4),
    UNIQUE (art_id, stock_id)
);

ALTER TABLE store_close_head RENAME COLUMN close_id TO store_close_id;
ALTER TABLE store_close_head ADD COLUMN booked VARCHAR2(1);

-- Closing totals per article, and per article and store.
CREATE TABLE store_close (
    store_close_item_id INTEGER PRIMARY KEY,
    store_close_id      INTEGER NOT NULL REFERENCES store_close_head (store_close_id),
    art_id              INTEGER NOT NULL,
    quantity            NUMBER(14,4) NOT NULL DEFAULT 0,
    price               NUMBER(16,4)
);
CREATE INDEX store_close_head_art ON store_close (store_close_id, art_id);

CREATE TABLE store_close_stock (
    store_close_stock_id INTEGER PRIMARY KEY,
    store_close_id       INTEGER NOT NULL REFERENCES store_close_head (store_close_id),
    stock_id             INTEGER NOT NULL,
    art_id               INTEGER NOT NULL,
    quantity             NUMBER(14,4) NOT NULL DEFAULT 0,
    price                NUMBER(16,4)
);
CREATE INDEX store_close_stock_art ON store_close_stock (store_close_id, art_id, stock_id);
