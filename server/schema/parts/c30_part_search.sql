-- The part search: sales lost for want of stock (quantity 0: an enquiry the search saw
-- without free stock), and demo parts that show its special rows.
CREATE TABLE lost_sale_item (
    lost_sale_item_id INTEGER PRIMARY KEY,
    art_id            INTEGER,
    part_number       VARCHAR2(40),
    quantity          NUMBER(14,4),
    lost_date         DATE,
    lost_sale_type_id INTEGER,
    brand_id          INTEGER,
    def_sup           INTEGER,
    cus_id            INTEGER,
    memo              VARCHAR2(2000),
    usr_id            INTEGER,
    cre_date          DATE
);
CREATE INDEX lost_sale_item_art ON lost_sale_item (art_id);

INSERT INTO article (art_id, art_number, art_name, artgroup_id, stock_kept, tax_id, deleted)
VALUES (10001, '6R0698451', 'Fékbetét első', 2, 'Y', 1, NULL);
INSERT INTO article (art_id, art_number, art_name, artgroup_id, stock_kept, tax_id, deleted)
VALUES (10002, '6R0698451A', 'Fékbetét első (régi)', 2, 'Y', 1, 'y');
INSERT INTO article (art_id, art_number, art_name, artgroup_id, stock_kept, tax_id, deleted)
VALUES (10003, '04E115561H', 'Olajszűrő betét', 1, 'Y', 1, NULL);
INSERT INTO art_search VALUES (10003, 'EAN', '4050060005012');
INSERT INTO replace_art VALUES ('6R0698451A', NULL, '6R0698451');
