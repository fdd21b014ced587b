-- Discounts of articles and article groups by partner and price type, the users'
-- discount limits, and the party interface that validates partner data.

CREATE TABLE discount_head (
    discount_head_id INTEGER PRIMARY KEY,
    code             VARCHAR2(20) NOT NULL
);
INSERT INTO discount_head VALUES (1, 'TAVASZ');
INSERT INTO discount_head VALUES (2, 'FLOTTA');
INSERT INTO params_name VALUES ('DISCOUNT_HEAD', 1, 1, NULL, 'Tavaszi akció', NULL);
INSERT INTO params_name VALUES ('DISCOUNT_HEAD', 2, 1, NULL, 'Spring sale', NULL);
INSERT INTO params_name VALUES ('DISCOUNT_HEAD', 1, 2, NULL, 'Flottakedvezmény', NULL);

-- A row applies to an article or a whole article group, to one partner or to all,
-- for one price type or for all; the most specific one wins.
CREATE TABLE discount (
    discount_id      INTEGER PRIMARY KEY,
    discount_head_id INTEGER NOT NULL,
    art_id           INTEGER,
    artgroup_id      INTEGER,
    cus_id           INTEGER,
    pricetype        INTEGER,
    discount_value   NUMBER(6,2) NOT NULL DEFAULT 0,
    fixed_price      NUMBER(16,4)
);
INSERT INTO discount VALUES (1, 1, NULL, 2, NULL, 1, 8, NULL);
INSERT INTO discount VALUES (2, 2, NULL, 2, 2, NULL, 15, NULL);
INSERT INTO discount VALUES (3, 2, 3, NULL, 2, 4, 0, 2890);

-- The users' maximum discounts by article group.
CREATE TABLE service_maxdiscount (
    user_id     INTEGER NOT NULL,
    artgroup_id INTEGER NOT NULL,
    maxdiscount NUMBER(6,2) NOT NULL,
    PRIMARY KEY (user_id, artgroup_id)
);
INSERT INTO service_maxdiscount VALUES (2, 2, 12.5);

ALTER TABLE usr_data ADD COLUMN service_max_payment_deadline INTEGER;
UPDATE usr_data SET service_max_payment_deadline = 30 WHERE user_id = 2;

-- Partner validation by the party interface; the written validation records.
INSERT INTO installed_interface (name, method) VALUES ('PartyInterface', ''),
    ('PartyInterface', 'check_party_validation'), ('PartyInterface', 'write_customer_validation_tax_number');
CREATE TABLE customer_validation (
    validation_id        INTEGER PRIMARY KEY,
    cus_id               INTEGER NOT NULL,
    validation_status_id INTEGER,
    manual_flag          VARCHAR2(1),
    validation_date      DATE,
    validation_result    VARCHAR2(200)
);
