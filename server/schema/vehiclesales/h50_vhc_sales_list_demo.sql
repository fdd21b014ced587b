-- Demo data of the vehicle-sales lists: a new car sold and put into service this year to
-- a buyer with a postal address apart from his own (the partner marketing list), sold on
-- the spring action, and a car in the showroom offered with the winter-tyre action (both
-- in the marketing action statistic).
INSERT INTO customer (cus_id, cus_name, cus_postcode, cus_city, cus_address, country_code_id, county_id, cus_tel,
                      cus_mobil, main_email, cus_firm_flg)
VALUES (20501, 'Szabó Péter', '2000', 'Szentendre', 'Dózsa György út 14.', 1, 3, '+36 26 555 0142',
        '+36 30 555 0142', 'szabo.peter@demo.example', NULL);
INSERT INTO cus_history (cus_version_id, cus_id, cus_h_name, cus_h_postcode, cus_h_city, cus_h_address,
                         country_code_id, county_id, valid_from, valid_to)
VALUES (20501, 20501, 'Szabó Péter', '2000', 'Szentendre', 'Dózsa György út 14.', 1, 3, '2026-01-10 00:00:00',
        NULL);
INSERT INTO cus_address (cus_address_id, cus_id, cus_name, cus_postcode, cus_city, cus_address, country_code_id,
                         county_id, cus_address_type_id)
SELECT 20501, 20501, 'Szabó Péter', '1117', 'Budapest', 'Irinyi József utca 4-20.', 1, 1, cus_address_type_id
  FROM cus_address_type WHERE cus_address_type_code = 'post';

INSERT INTO car (car_id, car_guid, vin_number, lic_plate_num, cartype_desc, motor_serial, brand_id, owner, payer,
                 first_install_date)
VALUES (20501, 'C20501-0000-4000-8000-000000020501', 'WF0NXXGCHNPA20501', 'AEB-501', 'FORD Focus Titanium 1.0',
        'M1DA20501', 1, 20501, 20501, '2026-04-15 00:00:00'),
       (20502, 'C20502-0000-4000-8000-000000020502', 'WF0NXXGCHNPA20502', NULL, 'FORD Focus ST-Line 1.5',
        'M1DA20502', 1, NULL, NULL, NULL);

INSERT INTO vehicle_order (vehicle_order_id, car_guid, basic_data_id, own_order_number, new_used_flag, brand_id,
                           site_id, customer_id, customer_status, action_id, discount_price_action_br,
                           factory_status_id)
VALUES (20501, 'C20501-0000-4000-8000-000000020501', 20501, 'GK-2026/020501', 'new', 1, 1, 20501, 5, 14, 200000,
        NULL),
       (20502, 'C20502-0000-4000-8000-000000020502', 20502, 'GK-2026/020502', 'new', 1, 1, NULL, 0, 12, NULL,
        20061);
