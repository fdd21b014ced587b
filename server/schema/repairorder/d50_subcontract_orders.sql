-- Subcontracted work ordered from a repair order: the order line written from the work
-- item (its subcontractor, price and memo) and the supplier order it went onto, and the
-- prefix of subcontractor orders (movement type 14).
CREATE TABLE supplier_order_alv (
    order_id               INTEGER PRIMARY KEY,
    witem_id               INTEGER NOT NULL,
    cus_id                 INTEGER NOT NULL,
    price                  NUMBER(16,4),
    usr_id                 INTEGER,
    memo                   VARCHAR2(2000),
    cre_date               DATE,
    supplier_order_id      INTEGER,
    received               VARCHAR2(1)
);
CREATE INDEX supplier_order_alv_item ON supplier_order_alv (witem_id);

INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, movetype_id, description)
VALUES (13090, 'ALR', 1, 1, 14, 'Alvállalkozói megrendelés');
