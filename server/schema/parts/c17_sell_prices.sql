-- Sale prices as the sale price window keeps them: the price under the name the window
-- reads, the rush-order price, the kind of the change (1: entered by hand, 2: loaded
-- from a price list) and who made it.

ALTER TABLE sell_price ADD COLUMN sell_price NUMBER(16,4) GENERATED ALWAYS AS (price) VIRTUAL;
ALTER TABLE sell_price ADD COLUMN sell_price_1 NUMBER(16,4);
ALTER TABLE sell_price ADD COLUMN pricemod_type_id INTEGER;
ALTER TABLE sell_price ADD COLUMN chg_user INTEGER;

INSERT INTO params_name VALUES ('PRICEMOD_TYPE', 1, 1, NULL, 'Kézi árváltozás', NULL);
INSERT INTO params_name VALUES ('PRICEMOD_TYPE', 1, 2, NULL, 'Árlista betöltés', NULL);

-- Demo: the front brake pads' price of this year and the raised one entered for the
-- coming year.
UPDATE sell_price SET pricemod_type_id = 1 WHERE pricemod_type_id IS NULL;
INSERT INTO sell_price (sell_price_id, art_id, margin_id, price, valid_from, valid_to, sell_price_1, pricemod_type_id)
VALUES (9011, 101, 101, 18900, '2026-01-01 00:00:00', '2027-02-01 00:00:00', 20790, 1),
       (9012, 101, 101, 19900, '2027-02-01 00:00:00', NULL, 21890, 1);

-- Who may enter and change sale prices (the demo's administrator may).
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('part_price_mod', 'Eladási árak módosítása');
INSERT OR IGNORE INTO zsm_user_right VALUES (1, 'part_price_mod');
