-- The stand-in's tariffs behind the registration tax and property duty calculators. A
-- registration tax row holds for a vehicle category (1 passenger car, 2 motorcycle, 0 any
-- other), a fuel type (0 for any fuel the tariff does not name), a range of exhaust
-- emission standards (1 to 6) and of cylinder capacities; the duty row gives an amount per
-- kW for a category, an age range in whole years and a power range.

CREATE TABLE vhc_reg_tax_tariff (
    tariff_id             INTEGER PRIMARY KEY,
    vehicle_category_code INTEGER NOT NULL,
    fuel_type_code        INTEGER NOT NULL,
    emission_from         INTEGER NOT NULL,
    emission_to           INTEGER NOT NULL,
    capacity_from         NUMBER NOT NULL,
    capacity_to           NUMBER NOT NULL,
    amount                NUMBER NOT NULL
);
INSERT INTO vhc_reg_tax_tariff VALUES
    (19001, 1, 1, 6, 6, 0, 1000, 45000),
    (19002, 1, 1, 6, 6, 1001, 1500, 90000),
    (19003, 1, 1, 6, 6, 1501, 2000, 135000),
    (19004, 1, 1, 6, 6, 2001, 2500, 270000),
    (19005, 1, 1, 6, 6, 2501, 99999, 540000),
    (19006, 1, 2, 6, 6, 0, 1500, 162000),
    (19007, 1, 2, 6, 6, 1501, 2000, 243000),
    (19008, 1, 2, 6, 6, 2001, 2500, 486000),
    (19009, 1, 2, 6, 6, 2501, 99999, 972000),
    (19010, 1, 5, 1, 6, 0, 99999, 0),
    (19011, 1, 6, 1, 6, 0, 99999, 76000),
    (19012, 1, 0, 1, 5, 0, 1500, 300000),
    (19013, 1, 0, 1, 5, 1501, 2500, 600000),
    (19014, 1, 0, 1, 5, 2501, 99999, 1200000),
    (19015, 1, 0, 6, 6, 0, 99999, 180000),
    (19016, 2, 0, 1, 6, 81, 125, 21000),
    (19017, 2, 0, 1, 6, 126, 200, 42000),
    (19018, 2, 0, 1, 6, 201, 500, 63000),
    (19019, 2, 0, 1, 6, 501, 800, 105000),
    (19020, 2, 0, 1, 6, 801, 99999, 210000);

CREATE TABLE vhc_property_tax_tariff (
    tariff_id             INTEGER PRIMARY KEY,
    vehicle_category_code INTEGER NOT NULL,
    age_from              INTEGER NOT NULL,
    age_to                INTEGER NOT NULL,
    kw_from               NUMBER NOT NULL,
    kw_to                 NUMBER NOT NULL,
    amount_per_kw         NUMBER NOT NULL
);
INSERT INTO vhc_property_tax_tariff VALUES
    (19101, 1, 0, 3, 0, 40, 550),
    (19102, 1, 0, 3, 41, 80, 650),
    (19103, 1, 0, 3, 81, 120, 750),
    (19104, 1, 0, 3, 121, 99999, 850),
    (19105, 1, 4, 8, 0, 40, 450),
    (19106, 1, 4, 8, 41, 80, 550),
    (19107, 1, 4, 8, 81, 120, 650),
    (19108, 1, 4, 8, 121, 99999, 750),
    (19109, 1, 9, 999, 0, 40, 300),
    (19110, 1, 9, 999, 41, 80, 450),
    (19111, 1, 9, 999, 81, 120, 550),
    (19112, 1, 9, 999, 121, 99999, 650),
    (19113, 2, 0, 999, 0, 99999, 300),
    (19114, 0, 0, 999, 0, 99999, 300);
