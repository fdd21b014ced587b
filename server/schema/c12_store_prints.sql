-- The store's printed forms: the reservations a goods receipt made for waiting buyer
-- orders, and the repair order's mark that its parts are reserved.

CREATE TABLE reserve_after_supply (
    reserve_after_supply_id INTEGER PRIMARY KEY,
    voucher_id              INTEGER NOT NULL,
    buyer_order_id          INTEGER NOT NULL,
    quantity                NUMBER(14,4) NOT NULL
);
CREATE INDEX reserve_after_supply_voucher ON reserve_after_supply (voucher_id);

ALTER TABLE workform ADD COLUMN reserved_flag VARCHAR2(1);
