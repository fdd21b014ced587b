-- The prices a discount's price shift may start from, by the codes the discounts store (the
-- discount windows offer this list and write its code); the list's first rows named codes no
-- discount uses.
DELETE FROM code_list WHERE list_name = 'price_multiplier_type';
INSERT INTO code_list VALUES ('price_multiplier_type', 1, 'SELL_PRICE', 'Eladási ár', NULL);
INSERT INTO code_list VALUES ('price_multiplier_type', 2, 'LIST_PRICE', 'Listaár', NULL);
INSERT INTO code_list VALUES ('price_multiplier_type', 3, 'INVENTORY_PRICE', 'Készletérték ár', NULL);
INSERT INTO code_list VALUES ('price_multiplier_type', 4, 'LAST_PURCHASE_PRICE', 'Utolsó beszerzési ár', NULL);
INSERT INTO code_list VALUES ('price_multiplier_type', 5, 'MAXIMUM_PURCHASE_PRICE', 'Legmagasabb beszerzési ár', NULL);
