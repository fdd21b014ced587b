-- What the item forms read about a typed part number: stock keeping, tax code, units of
-- purchase and package, eurocodes, the supplier articles that are no stock parts, and
-- the service menu packages of the workshop.

ALTER TABLE article ADD COLUMN stock_kept VARCHAR2(1);
ALTER TABLE article ADD COLUMN tax_id INTEGER;
ALTER TABLE article ADD COLUMN eurocode VARCHAR2(20);
ALTER TABLE article ADD COLUMN purchase_unit_id INTEGER;
ALTER TABLE article ADD COLUMN purchase_mp NUMBER(16,6);
ALTER TABLE article ADD COLUMN package_unit_id INTEGER;
ALTER TABLE article ADD COLUMN package_mp NUMBER(16,6);
ALTER TABLE article ADD COLUMN service_min NUMBER(16,4);
UPDATE article SET stock_kept = 'Y', tax_id = 1;
UPDATE article SET purchase_unit_id = 3, purchase_mp = 0.001, package_unit_id = 2, package_mp = 4 WHERE art_id = 3;
UPDATE article SET eurocode = '0102030', service_min = 1 WHERE art_id = 1;
-- A part kept on the books but never in stock (ordered for the customer).
INSERT INTO article (art_id, art_number, art_name, artgroup_id, unit_id, locator, deleted, list_price, service_price,
                     stock_kept, tax_id)
VALUES (5, '3397007297', 'Ablaktörlő lapát 600 mm', 2, 1, NULL, NULL, 8990, 8990, NULL, 1);

-- Supplier articles: the name and the supplier's unit of a supplier's part number.
ALTER TABLE sup_price ADD COLUMN art_name VARCHAR2(100);
ALTER TABLE sup_price ADD COLUMN unit_id INTEGER;
UPDATE sup_price SET unit_id = 1;
INSERT INTO sup_price (sup_id, art_number, price_type, price, art_name, unit_id)
VALUES (203, '3397118983', 1, 6120, 'Ablaktörlő lapát hátsó', 1);

-- Service menu packages: a fixed price and how many are still free.
CREATE TABLE art_menu_head (
    art_menu_head_id INTEGER PRIMARY KEY,
    name             VARCHAR2(100) NOT NULL,
    price            NUMBER(16,4),
    free_quantity    NUMBER(14,4)
);
INSERT INTO art_menu_head VALUES (1, 'Kis szerviz csomag (olaj + szűrő)', 29990, 12);

-- A surcharge (a negative discount) for the Győr branch on wiper blades.
INSERT INTO discount (discount_id, discount_head_id, art_id, artgroup_id, cus_id, pricetype, discount_value, fixed_price)
VALUES (4, 1, 5, NULL, 7, NULL, -10, NULL);
