-- Article prices, supplier prices and unit conversions of the item forms.

ALTER TABLE article ADD COLUMN list_price NUMBER(16,4);
ALTER TABLE article ADD COLUMN service_price NUMBER(16,4);
UPDATE article SET list_price = 24990, service_price = 23990 WHERE art_id = 1;
UPDATE article SET list_price = 3900, service_price = 3900 WHERE art_id = 2;
UPDATE article SET list_price = 4490, service_price = 4290 WHERE art_id = 3;
UPDATE article SET list_price = 15990, service_price = 15990 WHERE art_id = 4;

-- Prices of suppliers by part number and price type.
CREATE TABLE sup_price (
    sup_id     INTEGER NOT NULL,
    art_number VARCHAR2(40) NOT NULL,
    price_type INTEGER NOT NULL,
    price      NUMBER(16,4) NOT NULL
);
INSERT INTO sup_price VALUES (1, '1K0615301AA', 1, 14250.5);
INSERT INTO sup_price VALUES (1, '1K0615301AA', 2, 13900);
INSERT INTO sup_price VALUES (2, '03L115562', 1, 2100);

-- How many of the second unit make one of the first, per article.
CREATE TABLE art_unit_conv (
    art_id     INTEGER NOT NULL,
    unit_id    INTEGER NOT NULL,
    to_unit_id INTEGER NOT NULL,
    multiplier NUMBER(16,6) NOT NULL
);
INSERT INTO art_unit_conv VALUES (3, 2, 3, 1000);
INSERT INTO art_unit_conv VALUES (3, 3, 2, 0.001);

INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (370, 100, 'partnumber_unique_site_supplier', 'F', NULL, NULL, NULL, 'Cikkszám egyedi telephelyenként');
