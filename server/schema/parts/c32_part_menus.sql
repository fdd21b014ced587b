-- Part menus: a code and a name for each menu, and its items (parts with quantities)
-- that a sale expands into lines.
ALTER TABLE art_menu_head ADD COLUMN code VARCHAR2(20);
ALTER TABLE art_menu_head ADD COLUMN description VARCHAR2(100);
UPDATE art_menu_head SET code = 'KSZ', description = name WHERE art_menu_head_id = 1;

CREATE TABLE art_menu_item (
    art_menu_head_id INTEGER NOT NULL REFERENCES art_menu_head (art_menu_head_id),
    item_no          INTEGER NOT NULL,
    art_id           INTEGER NOT NULL,
    quantity         NUMBER(14,4) NOT NULL,
    PRIMARY KEY (art_menu_head_id, item_no)
);
INSERT INTO art_menu_item VALUES (1, 1, 2, 1);
INSERT INTO art_menu_item VALUES (1, 2, 3, 4);

INSERT INTO art_menu_head (art_menu_head_id, name, price, free_quantity, code, description)
VALUES (10001, 'Fékbetét csere első tengely', 24900, 3, 'FEK1', 'Fékbetét csere első tengely');
INSERT INTO art_menu_item VALUES (10001, 1, 10001, 1);
INSERT INTO art_menu_item VALUES (10001, 2, 1, 2);
