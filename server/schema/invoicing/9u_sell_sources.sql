-- The prefix of a buyer order's head: the sales invoice offers a buyer's open orders
-- only from order series valid for the session's brand (a prefix without brands is
-- valid for every one). RK numbers the KIA parts orders; RE is every brand's.
ALTER TABLE buyer_order_head ADD COLUMN prefix_id INTEGER;
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, description, prefix_group_id, ser_length, order_type_id)
    VALUES (9701, 'RK', 1, 2, 'KIA alkatrész rendelés', 2, 6, 1);
INSERT INTO params_name (table_id, lang_id, record_id, description)
    VALUES ('PREFIX', 1, 9701, 'KIA alkatrész rendelés');
INSERT INTO prefix_brand VALUES (9701, 2);
UPDATE buyer_order_head SET prefix_id = 7 WHERE bhead_id = 9601;

-- A voucher line taken from a delivery note line names it, and so does the invoice line
-- written from it: a note is invoiced once.
ALTER TABLE move_temp_item ADD COLUMN sh_item_id INTEGER;

-- The kind of a stock move (an invoice's sale moves its parts as kind 10): a line
-- without a booking title is named by it in the invoice item search.
ALTER TABLE storemove ADD COLUMN movetype_id INTEGER;
