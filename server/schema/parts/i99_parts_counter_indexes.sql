-- The parts counter's look-ups read what they find, not the article master: a part by
-- the beginning of its number or name and a price-list reference by its number (a range
-- of the text under NOCASE), and per found part its valid sale price and its buyer
-- orders. The supplier order list opens on a span of order days.
CREATE INDEX article_number_nocase ON article (art_number COLLATE NOCASE);
CREATE INDEX article_name_nocase ON article (art_name COLLATE NOCASE);
CREATE INDEX supplier_ref_number_nocase ON supplier_ref (artnumber COLLATE NOCASE);
CREATE INDEX sell_price_article ON sell_price (art_id, valid_from);
CREATE INDEX buyer_order_article ON buyer_order (art_id);
CREATE INDEX supplier_order_day ON supplier_order (order_date);
CREATE INDEX supplier_order_head_day ON supplier_order_head (order_cre_date);
-- A number typed on a counter line is matched by its search form (upper case, letters and
-- digits only): each part keeps its number's search form, indexed; the server's start
-- makes the triggers that keep it and fills it for rows written without them.
ALTER TABLE article ADD COLUMN number_key VARCHAR2(40);
CREATE INDEX article_number_key ON article (number_key);
