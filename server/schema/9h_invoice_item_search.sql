-- What the invoice item search reads of an invoice line besides its values: the vehicle
-- and make it was sold for, the list price it was sold from, the quantity multiplier of
-- its unit, its cost when it left the stock, whether it is left off the printed invoice,
-- and the price of a quick order. Payments received on an invoice give its settlement.
ALTER TABLE inv_item ADD COLUMN car_id INTEGER;
ALTER TABLE inv_item ADD COLUMN vin_number VARCHAR2(17);
ALTER TABLE inv_item ADD COLUMN brand_id INTEGER;
ALTER TABLE inv_item ADD COLUMN list_price NUMBER(16,4);
ALTER TABLE inv_item ADD COLUMN q_multiplayer NUMBER(10,4) DEFAULT 1;
ALTER TABLE inv_item ADD COLUMN purchase_price NUMBER(16,4);
ALTER TABLE inv_item ADD COLUMN non_printable_item VARCHAR2(1);
ALTER TABLE inv_item ADD COLUMN sell_price_1 NUMBER(16,4);

CREATE TABLE inv_payment (
    inv_payment_id INTEGER PRIMARY KEY,
    inv_id         INTEGER NOT NULL REFERENCES invoice (inv_id),
    pay_date       DATE NOT NULL,
    amount         NUMBER(16,4) NOT NULL
);
CREATE INDEX inv_payment_inv ON inv_payment (inv_id);
