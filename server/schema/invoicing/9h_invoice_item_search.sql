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

-- The users' statistical codes of the articles, by code type; a code with pdp set names
-- a competitor's part.
CREATE TABLE statcode_type (
    statcodetype_id INTEGER PRIMARY KEY,
    name            VARCHAR2(60) NOT NULL,
    deleted         VARCHAR2(1)
);
CREATE TABLE user_statcode (
    statcode_id     INTEGER PRIMARY KEY,
    statcodetype_id INTEGER NOT NULL REFERENCES statcode_type (statcodetype_id),
    statcode        VARCHAR2(20) NOT NULL,
    name            VARCHAR2(60),
    pdp             VARCHAR2(1),
    deleted         VARCHAR2(1)
);
CREATE TABLE article_statcode (
    art_id      INTEGER NOT NULL,
    statcode_id INTEGER NOT NULL
);
CREATE INDEX article_statcode_art ON article_statcode (art_id);
INSERT INTO statcode_type VALUES (1, 'Termékcsoport', NULL);
INSERT INTO statcode_type VALUES (2, 'Konkurencia', NULL);
INSERT INTO user_statcode VALUES (1, 1, 'FEK', 'Fékrendszer', NULL, NULL);
INSERT INTO user_statcode VALUES (2, 1, 'KARB', 'Karbantartási anyag', NULL, NULL);
INSERT INTO user_statcode VALUES (3, 2, 'UTANGY', 'Utángyártott megfelelő', 'Y', NULL);
INSERT INTO article_statcode VALUES (1, 1);
INSERT INTO article_statcode VALUES (4, 1);
INSERT INTO article_statcode VALUES (2, 2);
INSERT INTO article_statcode VALUES (3, 2);
INSERT INTO article_statcode VALUES (4, 3);
