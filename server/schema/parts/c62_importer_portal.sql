-- The stand-in's fake of the importer's parts portal (reached through connectclient): the
-- dealers' portal accounts, the importer's part groups, order types and catalogue with
-- replacements and sales history, the portal's temporary order vouchers and the buyer
-- orders that sending them makes at the importer. The dealer's own tables hold nothing of
-- a portal order.

CREATE TABLE yrc_account (
    usr_id     INTEGER PRIMARY KEY,
    userid     INTEGER NOT NULL,
    username   VARCHAR2(60),
    site_id    INTEGER,
    brand_id   INTEGER,
    cus_id     INTEGER NOT NULL,
    cus_name   VARCHAR2(100)
);
CREATE TABLE yrc_artgroup (artgroup_id INTEGER PRIMARY KEY, code VARCHAR2(10), description VARCHAR2(100));
CREATE TABLE yrc_order_type (id INTEGER PRIMARY KEY, nev VARCHAR2(60));
CREATE TABLE yrc_article (
    art_id             INTEGER PRIMARY KEY,
    art_number         VARCHAR2(30) NOT NULL,
    artname            VARCHAR2(100),
    artgroup_id        INTEGER,
    priority           INTEGER,
    sellprice_n        NUMBER(16,4),
    sellprice_b        NUMBER(16,4),
    dealer_voc         NUMBER(16,4),
    dealer_price       NUMBER(16,4),
    discount_percent   NUMBER(8,4),
    free_store         NUMBER(14,4),
    all_store          NUMBER(14,4),
    kozos_keszlet      NUMBER(14,4),
    hospice            VARCHAR2(60),
    pricelist          VARCHAR2(1),
    min_order_quantity NUMBER(14,4),
    ford_eurocode      VARCHAR2(20),
    ford_return_price  NUMBER(16,4)
);
CREATE TABLE yrc_article_repl (art_id INTEGER NOT NULL, repl_art_id INTEGER NOT NULL, priority INTEGER);
CREATE TABLE yrc_sell_history (art_id INTEGER NOT NULL, month_no INTEGER NOT NULL, quantity NUMBER(14,4));
CREATE TABLE yrc_move_temp_head (
    temp_id          INTEGER PRIMARY KEY,
    cus_id           INTEGER NOT NULL,
    brand_id         INTEGER,
    userid           INTEGER,
    own_order_number VARCHAR2(40),
    order_type       INTEGER,
    memo             VARCHAR2(2000)
);
CREATE TABLE yrc_move_temp_item (
    item_id    INTEGER PRIMARY KEY,
    temp_id    INTEGER NOT NULL,
    art_number VARCHAR2(30),
    quantity   NUMBER(14,4),
    memo       VARCHAR2(100),
    position   INTEGER
);
CREATE TABLE yrc_buyer_order_head (
    head_id          INTEGER PRIMARY KEY,
    order_number     VARCHAR2(30),
    cus_id           INTEGER NOT NULL,
    own_order_number VARCHAR2(40),
    order_type       INTEGER,
    memo             VARCHAR2(2000),
    userid           INTEGER,
    site_id          INTEGER,
    cre_date         DATE
);
CREATE TABLE yrc_buyer_order_item (
    item_id    INTEGER PRIMARY KEY,
    head_id    INTEGER NOT NULL,
    art_id     INTEGER,
    art_number VARCHAR2(30),
    artname    VARCHAR2(100),
    quantity   NUMBER(14,4),
    price      NUMBER(16,4),
    memo       VARCHAR2(100)
);

INSERT INTO yrc_account VALUES (1, 501, 'admin@dunakanyar', 11, 1, 7301, 'Demo Autóház Kft.');
INSERT INTO yrc_artgroup VALUES (1, 'ND', 'Náhradné diely'), (2, 'OL', 'Oleje a kvapaliny'), (3, 'PR', 'Príslušenstvo');
INSERT INTO yrc_order_type VALUES (1, 'Štandardná objednávka'), (2, 'Expresná objednávka'), (3, 'Skladová objednávka');
INSERT INTO yrc_article VALUES
    (9001, '1K0615301AA', 'Brzdový kotúč predný', 1, 1, 62.50, 75.00, 41.20, 39.90, 4, 12, 20, 2, NULL, NULL, 1, 'EC1001', 0),
    (9002, '1K0615301AB', 'Brzdový kotúč predný vetraný', 1, 2, 71.00, 85.20, 47.80, 46.10, 4, 0, 3, 0, 'Mŕtva zásoba: 1 ks', '*', 1, 'EC1002', 0),
    (9003, '1K0698151', 'Brzdové platničky predné', 1, 1, 38.00, 45.60, 24.10, 23.00, 4, 3, 5, 0, NULL, NULL, 1, NULL, 0),
    (9004, '5W30-LL-1L', 'Motorový olej 5W-30 1 l', 2, 1, 9.80, 11.76, 6.10, 5.90, 2, 140, 200, 10, NULL, NULL, 5, NULL, 0),
    (9005, '03L115562', 'Olejový filter', 1, 1, 12.40, 14.88, 7.90, 7.60, 4, 25, 40, 0, NULL, NULL, 1, 'EC1005', 2.50);
INSERT INTO yrc_article_repl VALUES (9001, 9002, 1);
INSERT INTO yrc_sell_history VALUES (9001, 0, 4), (9001, 1, 6), (9001, 2, 3), (9001, 5, 8), (9001, 11, 2);
INSERT INTO yrc_move_temp_head VALUES (9101, 7301, 1, 501, 'DK-2026-118', 1, 'Odložená objednávka');
INSERT INTO yrc_move_temp_item VALUES (9101, 9101, '03L115562', 4, NULL, 0), (9102, 9101, '1K0698151', 2, NULL, 1);

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (62160, 100, 'qiroconnect_enabled', 'F', NULL, NULL, NULL, 'Importőr kapcsolat'),
    (62161, 100, 'qiroconnect_not_show_supply_price', 'F', NULL, NULL, NULL, 'Importőri beszerzési ár rejtve'),
    (62162, 100, 'qiroconnect_order_format', 'N', NULL, 0, NULL, 'Importőri rendelés nyomtatási formátuma');

INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000011060', 'yrc_buyer_order');
