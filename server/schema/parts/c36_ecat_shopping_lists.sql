-- ECAT shopping lists: a list names a vehicle by VIN or plate; its "SPN" items are part
-- numbers with quantities that a buyer order imports.
CREATE TABLE ecat_shoppinglist_head (
    head_id       INTEGER PRIMARY KEY,
    name          VARCHAR2(100),
    cus_id        INTEGER,
    vin           VARCHAR2(30),
    lic_plate_num VARCHAR2(20),
    cre_date      DATE
);
CREATE TABLE ecat_shoppinglist_item (
    item_id   INTEGER PRIMARY KEY,
    head_id   INTEGER NOT NULL REFERENCES ecat_shoppinglist_head (head_id),
    item_type VARCHAR2(10),
    item_code VARCHAR2(40),
    quantity  NUMBER(14,4)
);
