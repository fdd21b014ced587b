-- Trade-ins: the vehicle a deal's customer hands over as part of the payment, with its
-- valuation, whether a debt is still owed on it and to which financier. The vehicle taken
-- in is a used-vehicle order of the register, else a foreign order number and VIN.
CREATE TABLE vhc_compensation (
    id                       INTEGER PRIMARY KEY,
    guid                     VARCHAR2(40),
    deleted                  VARCHAR2(1),
    ncar_basic_data_id       VARCHAR2(40),
    ucar_basic_data_id       VARCHAR2(40),
    compensated_vhc_id       VARCHAR2(40),
    compensated_vhc_order_no VARCHAR2(30),
    compensated_vhc_vin      VARCHAR2(30),
    usr_id                   INTEGER,
    memo                     VARCHAR2(2000),
    customer_price           NUMBER,
    eurotax_purchase_price   NUMBER,
    eurotax_sale_price       NUMBER,
    usedcar_price            NUMBER,
    market_price             NUMBER,
    agreed_price             NUMBER,
    costs_price              NUMBER,
    overvaluation_price      NUMBER,
    credit_price             NUMBER,
    payment_price            NUMBER,
    compensation_price       NUMBER,
    credit_indicator         VARCHAR2(1),
    financier_id             INTEGER,
    discount_validity_date   DATE,
    compensated_date         DATE,
    compensated_indicator    VARCHAR2(1),
    site_id                  INTEGER
);

INSERT INTO system_params (ref_id, code, params_type, flag, description)
SELECT 100, 'vhc_compensation_enabled', 'F', 'y', 'Jármű beszámítás'
 WHERE NOT EXISTS (SELECT 1 FROM system_params p WHERE p.code = 'vhc_compensation_enabled');
UPDATE system_params SET flag = 'y' WHERE code = 'vhc_compensation_enabled';

-- The demo's new-vehicle deal UJ-2024-0117 takes in the customer's Octavia (a used-vehicle
-- order with a debt to the bank) and, known only by its papers, a second car.
INSERT INTO car (car_id, car_guid, lic_plate_num, vin_number, motor_serial, brand_id, modell, felszereltseg, kivitel,
                 motor_type, colour, fajta, fuel_id, product_date, first_install_date)
VALUES (19901, 'C19901-0000-4000-8000-000000019901', 'MKT-417', 'TMBJJ7NE4J0219901', 'CHP219901', 1, 'Octavia',
        'Style', 'kombi', '1.4 TSI', 'Ezüst', '0', 1, '2018.04', '2018-05-22 00:00:00');
INSERT INTO vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, site_id, car_id,
                           tachometer_state, number_of_owner, market_price, purchase_price_br, consign_fix_price_br,
                           overvaluation_price, credit_price, payment_price, compensation_price)
VALUES (19901, 19901, 'HV-2026-0199', 'used', 1, 1, 19901, 96400, 1, 6200000, 5800000, 180000, 150000, 1450000,
        4350000, 5950000);
INSERT INTO vhc_compensation (id, guid, ncar_basic_data_id, compensated_vhc_id, usr_id, memo, customer_price,
    eurotax_purchase_price, eurotax_sale_price, usedcar_price, market_price, agreed_price, costs_price,
    overvaluation_price, credit_price, payment_price, compensation_price, credit_indicator, financier_id,
    discount_validity_date, compensated_date, site_id)
VALUES
    (19901, 'CO19901-0000-4000-8000-000000019901', '3', '19901', 2, 'Hitel kiváltása a banknál', 6500000, 5700000,
     6400000, 5900000, 6200000, 5800000, 180000, 150000, 1450000, 4350000, 5950000, 'Y', 19701,
     datetime('now', 'start of day', '+20 day'), datetime('now', 'start of day', '-5 day'), 1),
    (19902, 'CO19902-0000-4000-8000-000000019902', '3', NULL, 2, 'Csak forgalmi alapján felvéve', 1800000, 1500000,
     1900000, 1600000, 1700000, 1650000, 90000, 0, 0, 1650000, 1650000, 'N', NULL, NULL,
     datetime('now', 'start of day', '-3 day'), 1);
UPDATE vhc_compensation SET compensated_vhc_order_no = 'KÜL-2026-77', compensated_vhc_vin = 'WVWZZZ1JZ3W386752'
 WHERE id = 19902;
