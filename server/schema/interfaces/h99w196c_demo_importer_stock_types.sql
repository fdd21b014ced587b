-- The importer's stock offers Hyundai Tucsons and Konas, and a vehicle taken over from it
-- becomes an order of the dealer's own type of its model: the demo's type catalogue holds
-- the two models with the equipment, body and engine the importer sells them in, and
-- the colours it offers them in, by the make's names.
-- The make may not be in the catalogue yet: the demo's other makes come later.
INSERT INTO ncar_brand (brand_id, brand)
SELECT 42711, 'HYUNDAI' WHERE NOT EXISTS (SELECT 1 FROM ncar_brand WHERE upper(brand) = 'HYUNDAI');
CREATE TEMP TABLE demo_make (brand_id INTEGER);
INSERT INTO demo_make SELECT brand_id FROM ncar_brand WHERE upper(brand) = 'HYUNDAI' ORDER BY brand_id LIMIT 1;

INSERT INTO ncar_model (model_id, brand_id, model)
SELECT 41611, brand_id, 'Tucson' FROM demo_make UNION ALL SELECT 41612, brand_id, 'Kona' FROM demo_make;
INSERT INTO ncar_model_year (model_year_id, model_id, model_year_str) VALUES (41611, 41611, '2026'),
                                                                              (41612, 41612, '2026');
INSERT INTO ncar_type (car_type_id, brand_id, model_id, type)
SELECT 41611, brand_id, 41611, 'Comfort' FROM demo_make UNION ALL SELECT 41612, brand_id, 41612, 'Prime' FROM demo_make;
INSERT INTO ncar_design (design_id, design) VALUES (41611, '5 ajtós SUV'), (41612, '5 ajtós crossover');
INSERT INTO ncar_motortype (ncar_motortype_id, brand_id, motortype, ccm, power_le, power_kw, fuel_id)
SELECT 41611, brand_id, '1.6 T-GDi', 1598, 150, 110, 1 FROM demo_make
UNION ALL SELECT 41612, brand_id, '1.0 T-GDi', 998, 120, 88, 1 FROM demo_make;

INSERT INTO ncar_basic_type (basic_type_id, brand_id, model_id, model_year_id, car_type_id, design_id,
                             ncar_motortype_id, rendelheto, type_code, fajta, arres_lent, arres_fent, sell_tax_id,
                             sell_currency_id, sell_price_ne, sell_price_br, purc_tax_id, purc_currency_id,
                             purc_price_ne, purc_price_br)
SELECT 41611, brand_id, 41611, 41611, 41611, 41611, 41611, 'Y', 'HT26-CO16', 0, 9.090909, 10, 1, 1, 10228346,
       12990000, 1, 1, 9298496, 11809090 FROM demo_make
UNION ALL
SELECT 41612, brand_id, 41612, 41612, 41612, 41612, 41612, 'Y', 'HK26-PR10', 0, 9.090909, 10, 1, 1, 8259843,
       10490000, 1, 1, 7508948, 9536364 FROM demo_make;

INSERT INTO ncar_options (options_id, brand_id, options_type, options_code, options_name)
SELECT 41611, brand_id, 'C', 'PF', 'Phantom fekete' FROM demo_make
UNION ALL SELECT 41612, brand_id, 'C', 'PW', 'Polar fehér' FROM demo_make;
INSERT INTO ncar_options_price2 (options_price2_id, basic_type_id, options_type, options_name, options_id,
                                 sell_tax_id, sell_currency_id, sell_price_ne, sell_price_br, purc_tax_id,
                                 purc_currency_id, purc_price_ne, purc_price_br, options_code) VALUES
    (41611, 41611, 'C', 'Phantom fekete', 41611, 1, 1, 0, 0, 1, 1, 0, 0, 'PF'),
    (41612, 41611, 'C', 'Polar fehér', 41612, 1, 1, 0, 0, 1, 1, 0, 0, 'PW'),
    (41613, 41612, 'C', 'Polar fehér', 41612, 1, 1, 0, 0, 1, 1, 0, 0, 'PW');
DROP TABLE demo_make;
