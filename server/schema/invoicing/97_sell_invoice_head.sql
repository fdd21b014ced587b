-- The sales invoice's buyer side: an exceptional customer (the partner group whose sales
-- are priced apart) with his agent, two shipment addresses and his van, the invoice's
-- shipment address kept when it is written, and the invoice's change log.

INSERT INTO custype (custype_id, code, description) VALUES (161, 'KIEM', 'Kivételes ügyfél');

INSERT INTO customer (cus_id, cus_name, cus_cessnum, cus_eu_cessnum, country_code_id, cus_postcode, cus_firm_flg,
                      default_export_type)
VALUES (9701, 'Őrségi Fuvarozó Kft.', '24681357-2-18', 'HU24681357', 1, '9941', 'Y', 1);
UPDATE customer SET cus_city = 'Őriszentpéter', cus_address = 'Városszer 57.', cus_tel = '+36 94 428 100',
    def_agent_id = 8901, auto_credit = 5000000, store_credit = 2000000, service_credit = 2000000,
    stock_service_credit_amount = 2000000
 WHERE cus_id = 9701;
INSERT INTO cus_history (cus_version_id, cus_id, cus_h_name, cus_h_postcode, cus_h_city, cus_h_address,
                         cus_h_cessnum, country_code_id, valid_from)
VALUES (9701, 9701, 'Őrségi Fuvarozó Kft.', '9941', 'Őriszentpéter', 'Városszer 57.', '24681357-2-18', 1,
        '2024-01-10 00:00:00');
INSERT INTO customer_manager (id, cus_id, custype_id) VALUES (9701, 9701, 161);

INSERT INTO cus_address (cus_address_id, cus_id, cus_name, cus_postcode, cus_city, cus_address, country_code_id,
                         cus_address_type_id) VALUES
    (9701, 9701, 'Őrségi Fuvarozó Kft. telephely', '9900', 'Körmend', 'Rákóczi Ferenc utca 12.', 1, 2),
    (9702, 9701, 'Őrségi Fuvarozó Kft. raktár', '9970', 'Szentgotthárd', 'Füzesi út 3.', 1, 2);

INSERT INTO car (car_id, ref_id, car_guid, lic_plate_num, vin_number, fin, brand_id, modell, cartype_desc, owner,
                 payer, stock_type)
VALUES (9701, 9701, '7E1C0A52-0000-4000-8000-000000009701', 'ORS-971', 'WF0EXXTTGEKR97101', 'WF0EXXTTGEKR97101', 1,
        'Transit', 'Transit Custom 2.0 TDCi', 9701, 9701, 0);

-- The invoice keeps the shipment address it was written with.
ALTER TABLE invoice ADD COLUMN shipment_address_id INTEGER;

-- The invoice's change log ("Naplo"): the invoice table in the log's table list.
INSERT INTO tables (table_id, table_name, logged, log_key_column)
SELECT (SELECT max(table_id) + 1 FROM tables), 'INVOICE', NULL, 'inv_id'
 WHERE NOT EXISTS (SELECT 1 FROM tables WHERE table_name = 'INVOICE');
INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'TABLES', 1, table_id, 'Számlák' FROM tables WHERE table_name = 'INVOICE';
INSERT INTO mixed_log (table_id, record_id, mixlog_chgdata, mixlog_chgdate, mixlog_action, modify_user_name,
                       modify_site_code)
SELECT table_id, 2, 'MEMO1:<>Átvétel a telephelyen', '2024-02-29 09:12:00', 'UPD', 'kissa', '001'
  FROM tables WHERE table_name = 'INVOICE';
