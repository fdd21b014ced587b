-- The used-vehicle search and the card's "Egyéb adatok" page: the installation switch of
-- the page, and used vehicles of the demo with the data the search columns show (a
-- seller, equipment, stock vouchers, an employee using the vehicle, a decommissioned
-- trade-in).
INSERT OR IGNORE INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description)
VALUES (17041, 100, 'ucar_emloyee_use_enabled', 'F', 'y', NULL, NULL, 'Használt jármű szolgálati használata');

INSERT INTO car (car_id, car_guid, lic_plate_num, vin_number, brand_id, modell, felszereltseg, kivitel, motor_type,
                 colour, fajta, stock_type, product_date, first_install_date, car_valid, odometer_reading,
                 number_of_owners, engine_cylinder_capacity, engine_power_kw, fuel_id, exhaust_emission_standard,
                 vehicle_registration_card_num, radio_number, key_number)
VALUES
    (17101, 'D17-GUID-17101', 'RKT-417', 'WF0EXXGBBEJA17101', 1, 'Focus', 'Titanium', 'Kombi', '1.5 EcoBlue',
     'Magnetit szürke', 0, 21, '2019.4', '2019-04-18 00:00:00', '2027-04-30 00:00:00', 96400, 1, 1499, 88, 2,
     'Euro 6', 'OK17101', 'M17101', 'K-02'),
    (17102, 'D17-GUID-17102', 'PLS-208', 'U5YH5819AJL117102', 2, 'Sportage', 'Gold', 'SUV', '1.6 T-GDI', 'Fehér',
     0, 21, '2018', '2018-06-02 00:00:00', '2026-06-30 00:00:00', 118250, 2, 1591, 130, 1, 'Euro 6',
     'OK17102', NULL, 'K-07'),
    (17103, 'D17-GUID-17103', 'MJR-553', 'JMZKF6W1A0017103', 3, 'CX-5', 'Revolution', 'SUV', '2.2 Skyactiv-D',
     'Soul Red', 0, 21, '2017.9', '2017-09-12 00:00:00', '2025-09-30 00:00:00', 164800, 3, 2191, 110, 2, 'Euro 6',
     'OK17103', NULL, NULL);

INSERT INTO vehicle_order (vehicle_order_id, car_guid, basic_data_id, own_order_number, new_used_flag, brand_id,
                           site_id, customer_status, model_year, purchase_type, purchase_date, purchase_price_br,
                           planned_price_br, planned_price_minimal_br, tachometer_state, number_of_owner, seller_id,
                           sales_type, vat_type, employee_use_usr_id, employee_use_from, employee_use_purpose,
                           employee_use_domain, usage_obligation, usage_obligation_date, related_order_number,
                           decommissioning_flg, decommissioning_from, decommissioning_usr_id, condition_surveying_date,
                           condition_surveying_usr_id)
VALUES
    (17101, 'D17-GUID-17101', '17101', 'HV-2025-0101', 'used', 1, 1, 1, '2019', 2, '2025-01-20 00:00:00', 5600000,
     6490000, 6200000, 96400, 1, 104, 0, 1, 3, '2025-02-01 00:00:00', 'Bemutató autó az értékesítőknek',
     'Budapest és Pest megye', 'y', '2026-01-20 00:00:00', NULL, NULL, NULL, NULL, '2025-01-18 00:00:00', 2),
    (17102, 'D17-GUID-17102', '17102', 'HV-2025-0102', 'used', 2, 1, 1, '2018', 1, '2025-02-05 00:00:00', 0,
     7290000, 6990000, 118250, 2, 106, 0, 0, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
     '2025-02-04 00:00:00', 2),
    (17103, 'D17-GUID-17103', '17103', 'HV-2025-0103', 'used', 3, 1, 0, '2017', 2, '2025-03-10 00:00:00', 4100000,
     0, 0, 164800, 3, 101, 0, 1, NULL, NULL, NULL, NULL, NULL, NULL, 'HV-2025-0101', 'y', '2025-03-12 00:00:00', 2,
     '2025-03-10 00:00:00', 2);

INSERT INTO ucar_equipment (basic_data_id, line_no, extra_string) VALUES
    (17101, 1, 'Kétzónás klíma'), (17101, 2, 'Navigáció'), (17101, 3, 'Vonóhorog'),
    (17102, 1, 'Panorámatető'), (17102, 2, 'Ülésfűtés elöl-hátul'),
    (17103, 1, 'Bőrkárpit'), (17103, 2, 'Head-up kijelző');

-- The bought Focus went into stock at its purchase price; the CX-5 came in and went out
-- again as a trade-in.
INSERT INTO internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, voucher_date,
                                   internal_voucher_type_id, in_out_flag, site_id, memo, order_no)
VALUES
    (17101, 'HBE', 2025, 101, '2025-01-21 00:00:00', 7, 1, 1, 'Használt jármű készletre vétel', 'HV-2025-0101'),
    (17102, 'HBE', 2025, 102, '2025-03-11 00:00:00', 7, 1, 1, 'Használt jármű készletre vétel', 'HV-2025-0103'),
    (17103, 'HKI', 2025, 103, '2025-03-12 00:00:00', 7, 2, 1, 'Beszámított jármű kivezetése', 'HV-2025-0103');
INSERT INTO internal_voucher_item (item_id, voucher_id, item_no, description, quantity, price, value, order_no)
VALUES
    (17101, 17101, 1, 'Ford Focus RKT-417', 1, 5600000, 5600000, 'HV-2025-0101'),
    (17102, 17102, 1, 'Mazda CX-5 MJR-553', 1, 4100000, 4100000, 'HV-2025-0103'),
    (17103, 17103, 1, 'Mazda CX-5 MJR-553', 1, 4100000, 4100000, 'HV-2025-0103');
