-- Vehicle merge: its right (the administrator holds it) and a demo duplicate of the
-- Kuga, entered again without the plate's dash and with a mistyped VIN, with a repair
-- order, an internal voucher and an insurance of its own.
INSERT INTO zsm_function (function_code, description) VALUES ('car_concatenate', 'Járművek összevezetése');
INSERT INTO zsm_user_right (user_id, function_code) VALUES (1, 'car_concatenate');

INSERT INTO car (car_id, ref_id, car_guid, lic_plate_num, vin_number, brand_id, modell, cartype_desc, owner, payer,
                 product_date, first_install_date, odometer_reading, fuel_id, stock_type, fajta, record_modify_date,
                 record_modify_user_name)
VALUES (26, 26, '7E1C0A52-0000-4000-8000-000000000026', 'AAKK452', 'WF0AXXWPMAKA12354', 1, 'Kuga', 'Kuga 2.0 TDCi',
        2, 2, '2021.9', '2021-10-01 00:00:00', 38900, 2, 0, 0, '2023-04-18 10:05:00', 'ADMIN');
INSERT INTO car_insurance (car_guid, casco_ins, casco_number) VALUES ('7E1C0A52-0000-4000-8000-000000000026', 5,
                                                                      'CAS-2023-0418');
INSERT INTO workform (wkf_id, car_id, visit_date) VALUES (9026, 26, '2023-04-18 00:00:00');
INSERT INTO internal_voucher_item (item_id, car_id) VALUES (9026, 26);
