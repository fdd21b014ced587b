-- The profit analysis of a vehicle deal: the analysis rows (their groups, captions and
-- whether the plan may be edited), the saved versions of an order number with their
-- amounts, and what the stand-in takes as the server's own computation of the plan and
-- actual amounts and of the registration tax of a deal.

CREATE TABLE ncar_likvid_1 (
    ncar_likvid_id INTEGER PRIMARY KEY,
    group1         INTEGER NOT NULL,
    group2         INTEGER NOT NULL,
    plane_flag     VARCHAR2(1),
    -- 'U' for the rows of used vehicles; empty for new vehicles.
    hcar_flag      VARCHAR2(1)
);

INSERT INTO ncar_likvid_1 (ncar_likvid_id, group1, group2, plane_flag, hcar_flag) VALUES
    (1, 1, 11, NULL, 'U'), (2, 1, 11, 'Y', 'U'), (3, 1, 11, 'Y', 'U'),
    (4, 2, 12, NULL, 'U'), (5, 2, 12, NULL, 'U'), (6, 2, 12, 'Y', 'U'),
    (7, 2, 13, 'Y', 'U'), (8, 2, 13, 'Y', 'U'), (9, 2, 13, 'Y', 'U'), (10, 2, 13, 'Y', 'U'),
    (11, 2, 14, 'Y', 'U'), (12, 2, 14, 'Y', 'U'), (13, 2, 14, 'Y', 'U'), (14, 2, 14, 'Y', 'U'),
    (15, 2, 14, 'Y', 'U'), (16, 2, 14, 'Y', 'U'), (17, 2, 14, 'Y', 'U'), (18, 2, 14, 'Y', 'U'),
    (19, 2, 14, 'Y', 'U'), (20, 3, 15, 'Y', 'U');

INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('ncar_likvid_group', 1, 1, 'Bevételek'), ('ncar_likvid_group', 2, 1, 'Income'),
    ('ncar_likvid_group', 1, 2, 'Költségek'), ('ncar_likvid_group', 2, 2, 'Costs'),
    ('ncar_likvid_group', 1, 3, 'Eredmény'), ('ncar_likvid_group', 2, 3, 'Result'),
    ('ncar_likvid_group', 1, 11, 'Értékesítés'), ('ncar_likvid_group', 2, 11, 'Sale'),
    ('ncar_likvid_group', 1, 12, 'Beszerzés'), ('ncar_likvid_group', 2, 12, 'Purchase'),
    ('ncar_likvid_group', 1, 13, 'Felkészítés'), ('ncar_likvid_group', 2, 13, 'Preparation'),
    ('ncar_likvid_group', 1, 14, 'Egyéb költségek'), ('ncar_likvid_group', 2, 14, 'Other costs'),
    ('ncar_likvid_group', 1, 15, 'Engedmények'), ('ncar_likvid_group', 2, 15, 'Discounts'),
    ('ncar_likvid_1', 1, 1, 'Eladási ár'), ('ncar_likvid_1', 2, 1, 'Sale price'),
    ('ncar_likvid_1', 1, 2, 'Tartozék értékesítés'), ('ncar_likvid_1', 2, 2, 'Accessories sold'),
    ('ncar_likvid_1', 1, 3, 'Finanszírozási jutalék'), ('ncar_likvid_1', 2, 3, 'Financing commission'),
    ('ncar_likvid_1', 1, 4, 'Regisztrációs adó'), ('ncar_likvid_1', 2, 4, 'Registration tax'),
    ('ncar_likvid_1', 1, 5, 'Beszerzési ár'), ('ncar_likvid_1', 2, 5, 'Purchase price'),
    ('ncar_likvid_1', 1, 6, 'Szállítás'), ('ncar_likvid_1', 2, 6, 'Transport'),
    ('ncar_likvid_1', 1, 7, 'Műszaki felkészítés'), ('ncar_likvid_1', 2, 7, 'Technical preparation'),
    ('ncar_likvid_1', 1, 8, 'Javítás'), ('ncar_likvid_1', 2, 8, 'Repair'),
    ('ncar_likvid_1', 1, 9, 'Kozmetika'), ('ncar_likvid_1', 2, 9, 'Cosmetics'),
    ('ncar_likvid_1', 1, 10, 'Alkatrész'), ('ncar_likvid_1', 2, 10, 'Parts'),
    ('ncar_likvid_1', 1, 11, 'Forgalomba helyezés'), ('ncar_likvid_1', 2, 11, 'Registration'),
    ('ncar_likvid_1', 1, 12, 'Eredetiségvizsgálat'), ('ncar_likvid_1', 2, 12, 'Origin check'),
    ('ncar_likvid_1', 1, 13, 'Műszaki vizsga'), ('ncar_likvid_1', 2, 13, 'Roadworthiness test'),
    ('ncar_likvid_1', 1, 14, 'Garancia'), ('ncar_likvid_1', 2, 14, 'Warranty'),
    ('ncar_likvid_1', 1, 15, 'Hirdetés'), ('ncar_likvid_1', 2, 15, 'Advertising'),
    ('ncar_likvid_1', 1, 16, 'Értékesítői jutalék'), ('ncar_likvid_1', 2, 16, 'Sales commission'),
    ('ncar_likvid_1', 1, 17, 'Finanszírozási költség'), ('ncar_likvid_1', 2, 17, 'Financing cost'),
    ('ncar_likvid_1', 1, 18, 'Készletfinanszírozás'), ('ncar_likvid_1', 2, 18, 'Stock financing'),
    ('ncar_likvid_1', 1, 19, 'Egyéb költség'), ('ncar_likvid_1', 2, 19, 'Other cost'),
    ('ncar_likvid_1', 1, 20, 'Kedvezmény'), ('ncar_likvid_1', 2, 20, 'Discount');

-- The saved analyses: one head per version of an order number, its amounts by row.
CREATE TABLE car_profit_head (
    car_profit_head_id INTEGER PRIMARY KEY,
    own_order_number   VARCHAR2(20) NOT NULL,
    version            INTEGER NOT NULL,
    cre_date           DATE,
    usr_id             INTEGER,
    UNIQUE (own_order_number, version)
);

CREATE TABLE car_profit_item (
    car_profit_head_id INTEGER NOT NULL,
    ncar_likvid_id     INTEGER NOT NULL,
    plane_value        NUMBER,
    actual_value       NUMBER,
    good_value         NUMBER,
    plane_brutto       NUMBER,
    actual_brutto      NUMBER,
    good_brutto        NUMBER,
    memo               VARCHAR2(100),
    PRIMARY KEY (car_profit_head_id, ncar_likvid_id)
);

-- What the real server computes from the deal's vouchers and prices; the stand-in keeps
-- it as rows, none meaning 0.
CREATE TABLE car_profit_calc (
    own_order_number VARCHAR2(20) NOT NULL,
    ncar_likvid_id   INTEGER NOT NULL,
    plane_value      NUMBER,
    actual_value     NUMBER,
    plane_brutto     NUMBER,
    actual_brutto    NUMBER,
    PRIMARY KEY (own_order_number, ncar_likvid_id)
);

-- The planned and the invoiced registration tax of a deal, net and gross.
CREATE TABLE car_profit_reg_tax (
    own_order_number  VARCHAR2(20) PRIMARY KEY,
    reg_vat_price_ne  NUMBER,
    reg_vat_price_br  NUMBER,
    reg_vat_price_ne_inv NUMBER,
    reg_vat_price_br_inv NUMBER
);

-- The demo's used vehicle HV-2024-0096: what its sale and preparation come to.
INSERT INTO car_profit_calc (own_order_number, ncar_likvid_id, plane_value, actual_value, plane_brutto, actual_brutto)
VALUES ('HV-2024-0096', 1, 2755906, 2677165, 3500000, 3400000),
       ('HV-2024-0096', 4, 0, 0, 0, 0),
       ('HV-2024-0096', 5, -1850394, -1850394, -2350000, -2350000),
       ('HV-2024-0096', 7, -78740, -94488, -100000, -120000),
       ('HV-2024-0096', 9, -23622, -23622, -30000, -30000);
INSERT INTO car_profit_reg_tax (own_order_number, reg_vat_price_ne, reg_vat_price_br, reg_vat_price_ne_inv,
                                reg_vat_price_br_inv)
VALUES ('HV-2024-0096', 150000, 190500, 150000, 190500);
