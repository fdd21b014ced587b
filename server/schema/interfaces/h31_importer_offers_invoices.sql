-- The stand-in importer's old-parts exchange (what each dealer offers of its slow-moving
-- parts) and the parts invoices it issues to the dealers, with their items.

CREATE TABLE yrc_old_article_offer (
    offer_id   INTEGER PRIMARY KEY,
    cus_id     INTEGER NOT NULL,
    art_id     INTEGER,
    art_number VARCHAR2(30) NOT NULL,
    artname    VARCHAR2(100),
    quantity   NUMBER(14,4),
    price      NUMBER(16,4),
    memo       VARCHAR2(100)
);
CREATE UNIQUE INDEX yrc_old_article_offer_number ON yrc_old_article_offer (cus_id, art_number);

CREATE TABLE yrc_dealer (cus_id INTEGER PRIMARY KEY, cus_name VARCHAR2(100), city VARCHAR2(60));

CREATE TABLE yrc_invoice (
    inv_id        INTEGER PRIMARY KEY,
    cus_id        INTEGER NOT NULL,
    filing_prefix VARCHAR2(30) NOT NULL,
    currency      VARCHAR2(3),
    create_date   DATE,
    perform_date  DATE,
    deadline_date DATE,
    paid          NUMBER(16,2) DEFAULT 0
);
CREATE TABLE yrc_invoice_item (
    item_id         INTEGER PRIMARY KEY,
    inv_id          INTEGER NOT NULL REFERENCES yrc_invoice (inv_id),
    art_number      VARCHAR2(30),
    art_name        VARCHAR2(100),
    quantity        NUMBER(14,4),
    curr_price      NUMBER(16,4),
    tax_rate        NUMBER(6,2),
    sellprice_netto NUMBER(16,4)
);

INSERT INTO yrc_dealer (cus_id, cus_name, city) VALUES
    (7301, 'Demo Autóház Kft.', 'Budapest'),
    (41002, 'Rába Autó Kft.', 'Győr'),
    (41003, 'Tisza Motor Zrt.', 'Szeged');

INSERT INTO yrc_old_article_offer (offer_id, cus_id, art_id, art_number, artname, quantity, price, memo) VALUES
    (41001, 7301, 9002, '1K0615301AB', 'Brzdový kotúč predný vetraný', 2, 30.00, 'Bontatlan csomagolás'),
    (41002, 41002, 9001, '1K0615301AA', 'Brzdový kotúč predný', 4, 28.50, NULL),
    (41003, 41003, 9005, '03L115562', 'Olejový filter', 12, 4.90, 'Raktári maradék');

INSERT INTO yrc_invoice (inv_id, cus_id, filing_prefix, currency, create_date, perform_date, deadline_date, paid)
VALUES
    (41001, 7301, 'IMP-SZ-41001', 'EUR', '2026-10-12 00:00:00', '2026-10-12 00:00:00', '2026-11-11 00:00:00', 111.41),
    (41002, 7301, 'IMP-SZ-41002', 'EUR', '2026-11-18 00:00:00', '2026-11-17 00:00:00', '2026-12-18 00:00:00', 0),
    (41003, 7301, 'IMP-SZ-41003', 'EUR', '2026-12-01 00:00:00', '2026-12-01 00:00:00', '2026-12-31 00:00:00', 20.00);
INSERT INTO yrc_invoice_item (item_id, inv_id, art_number, art_name, quantity, curr_price, tax_rate, sellprice_netto)
VALUES
    (41001, 41001, '1K0615301AA', 'Brzdový kotúč predný', 2, 39.90, 27, 62.50),
    (41002, 41001, '03L115562', 'Olejový filter', 1, 7.80, 27, 11.90),
    (41003, 41002, '03L115562', 'Olejový filter', 6, 7.80, 27, 11.90),
    (41004, 41003, '1K0698151', 'Brzdové platničky predné', 1, 45.00, 27, 69.00);
