-- The used-vehicle card: what its record keeps beside the purchase (odometer and owners
-- as the dealer recorded them, the sale's financing, the project, the asset mark), the
-- statuses it steps through, its rights, and two demo vehicles in stock at Budapest.
ALTER TABLE vehicle_order ADD COLUMN tachometer_state INTEGER;
ALTER TABLE vehicle_order ADD COLUMN number_of_owner INTEGER;
ALTER TABLE vehicle_order ADD COLUMN sales_type INTEGER;
ALTER TABLE vehicle_order ADD COLUMN financed_price_br NUMBER;
ALTER TABLE vehicle_order ADD COLUMN financed_commission_price_br NUMBER;
ALTER TABLE vehicle_order ADD COLUMN financed_contract_number VARCHAR2(30);
ALTER TABLE vehicle_order ADD COLUMN financed_memo VARCHAR2(4000);
ALTER TABLE vehicle_order ADD COLUMN contract_memo VARCHAR2(4000);
ALTER TABLE vehicle_order ADD COLUMN financier_contact_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN expected_release DATE;
ALTER TABLE vehicle_order ADD COLUMN storno_date DATE;
ALTER TABLE vehicle_order ADD COLUMN storno_usr_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN projectguid VARCHAR2(40);
ALTER TABLE vehicle_order ADD COLUMN action_source_id INTEGER;
ALTER TABLE vehicle_order ADD COLUMN asset_flg VARCHAR2(1);
ALTER TABLE vehicle_order ADD COLUMN vehicle_leasing_own_managed VARCHAR2(1);

-- The statuses a used card passes (2 reserved, 6 closed, 99 deleted were missing).
INSERT OR IGNORE INTO ucar_customer_status (id) VALUES (2), (6), (99);

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('ucar_func_read', 'Használt jármű karton megtekintése'),
    ('ucar_func_edit', 'Használt jármű karton módosítása'),
    ('ucar_func_contract_create', 'Használt jármű szerződéskötés'),
    ('ucar_func_delete', 'Használt jármű karton törlése');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'ucar_func_read'), (1, 'ucar_func_edit'), (1, 'ucar_func_contract_create'), (1, 'ucar_func_delete'),
    (2, 'ucar_func_read');

-- Two used vehicles in stock at Budapest: a bought Focus waiting for its buyer and a
-- consigned Sportage taken in from Kovács Péter.
INSERT INTO car (car_id, car_guid, lic_plate_num, vin_number, brand_id, modell, felszereltseg, kivitel, motor_type,
                 colour, fajta, stock_type, product_date, first_install_date, car_valid, odometer_reading,
                 number_of_owners, engine_cylinder_capacity, engine_power_kw, fuel_id, fuel_tank_capacity,
                 mass, mass_total, number_of_passengers, exhaust_emission_standard, vehicle_licence_number,
                 vehicle_registration_card_num)
VALUES (17001, '7E1C0A52-0000-4000-8000-000000017001', 'RTK-417', 'WF0XXXGCDXKR17001', 1, 'Focus', 'Titanium',
        'Kombi', '1.5 EcoBoost', 'Magnetic szürke', 1, 22, '2019.5', '2019-06-14 00:00:00',
        '2027-06-14 00:00:00', 84300, 2, 1498, 110, 1, 52, 1390, 1880, 5, 'Euro 6', 'AB123456', 'CD654321'),
       (17002, '7E1C0A52-0000-4000-8000-000000017002', 'NHU-172', 'U5YPG81ABKL017002', 2, 'Sportage', 'Gold',
        'SUV', '1.6 CRDi', 'Fekete', 1, 23, '2018', '2018-03-02 00:00:00', '2026-03-02 00:00:00', 121500, 1,
        1598, 100, 2, 62, 1530, 2120, 5, 'Euro 6', 'EF778899', 'GH112233');
INSERT INTO vehicle_order (vehicle_order_id, car_guid, basic_data_id, own_order_number, new_used_flag, brand_id,
                           site_id, customer_status, model_year, purchase_type, purchase_date, planned_price_br,
                           planned_price_minimal_br, purchase_price_br, vat_type, tax_id, stock_type, seller_id,
                           tachometer_state, number_of_owner, sales_type, memo, purchase_usr_id)
VALUES (17001, '7E1C0A52-0000-4000-8000-000000017001', 17001, 'HV-2025-0171', 'used', 1, 1, 1, '2019', 2,
        '2025-02-10 00:00:00', 5490000, 5200000, 4650000, 1, 87, 22, 105, 84300, 2, 0,
        'Vezérlés cserélve 80 000 km-nél, téli gumi a csomagtartóban.', 2),
       (17002, '7E1C0A52-0000-4000-8000-000000017002', 17002, 'HV-2025-0172', 'used', 2, 1, 1, '2018', 1,
        '2025-03-03 00:00:00', 6290000, 5990000, 0, 0, NULL, 23, 101, 0, 0, 0, NULL, 3);
UPDATE vehicle_order SET consign_fix_price_br = 60000, consign_commission_percentage = 8
    WHERE vehicle_order_id = 17002;
