-- The settings of the transport requests (default transporter and price, the days after
-- which the origin dealer pays, one open request per vehicle), where the vehicles stand
-- (the location history the requests start from) and the demo's requests: two dealers
-- with a transport place each, a shipment order of the default transporter with three
-- vehicles (one suspended) and a foreign vehicle's request typed by hand.

INSERT INTO system_params (code, params_type, num_value, description)
SELECT 'transportation_request_def_transporter', 'N', 9701, 'Szállítási kérés alapértelmezett szállító'
 WHERE NOT EXISTS (SELECT 1 FROM system_params p WHERE p.code = 'transportation_request_def_transporter');
INSERT INTO system_params (code, params_type, num_value, description)
SELECT 'transportation_request_def_price', 'N', 45000, 'Szállítási kérés alapértelmezett költsége'
 WHERE NOT EXISTS (SELECT 1 FROM system_params p WHERE p.code = 'transportation_request_def_price');
INSERT INTO system_params (code, params_type, num_value, description)
SELECT 'transportation_request_dlr2dlr_payer_limit', 'N', 10, 'Kereskedők közti szállításnál a feladó fizet ennyi nap után'
 WHERE NOT EXISTS (SELECT 1 FROM system_params p WHERE p.code = 'transportation_request_dlr2dlr_payer_limit');
INSERT INTO system_params (code, params_type, flag, description)
SELECT 'transportation_request_max_one_open', 'F', 'y', 'Gépkocsinként egy nyitott szállítási kérés'
 WHERE NOT EXISTS (SELECT 1 FROM system_params p WHERE p.code = 'transportation_request_max_one_open');

CREATE TABLE ncar_location_history (
    id                INTEGER PRIMARY KEY,
    basic_data_id     VARCHAR2(40) NOT NULL,
    location_date     DATE NOT NULL,
    location_cus_id   INTEGER,
    location_tmp_name VARCHAR2(200),
    location_addr     INTEGER,
    deleted           VARCHAR2(1)
);
INSERT INTO qiro_sequences (name, value) VALUES ('NCAR_LOCATION_HISTORY_SEQ', 100000);

INSERT INTO customer (cus_id, cus_name, country_code_id, cus_postcode, cus_city, cus_address, cus_firm_flg)
VALUES (19501, 'Balaton Autóház Kft.', 1, '8600', 'Siófok', 'Fő utca 88.', 'Y'),
       (19502, 'Tisza Autócentrum Zrt.', 1, '6724', 'Szeged', 'Kossuth Lajos sugárút 101.', 'Y');
INSERT INTO cus_history (cus_version_id, cus_id, cus_h_name, cus_h_postcode, cus_h_city, cus_h_address,
                         country_code_id, valid_from)
VALUES (19501, 19501, 'Balaton Autóház Kft.', '8600', 'Siófok', 'Fő utca 88.', 1, '2024-03-01 00:00:00'),
       (19502, 19502, 'Tisza Autócentrum Zrt.', '6724', 'Szeged', 'Kossuth Lajos sugárút 101.', 1,
        '2024-03-01 00:00:00');
INSERT INTO cus_address (cus_address_id, cus_id, cus_name, cus_postcode, cus_city, cus_address, country_code_id,
                         cus_address_type_id)
SELECT v.id, v.ver, v.name, v.postcode, v.city, v.address, 1, t.cus_address_type_id
  FROM (SELECT 19501 id, 19501 ver, 'Balaton Autóház - Siófoki telep' name, '8600' postcode, 'Siófok' city,
               'Fő utca 88.' address
        UNION ALL SELECT 19502, 19502, 'Tisza Autócentrum - Szegedi átadó', '6724', 'Szeged',
               'Kossuth Lajos sugárút 101.') v,
       cus_address_type t
 WHERE t.cus_address_type_code = 'vhc_transport_place';

-- The demo deal's vehicle has stood at the Siófok dealer for two weeks.
INSERT INTO ncar_location_history (id, basic_data_id, location_date, location_cus_id, location_tmp_name,
                                   location_addr, deleted)
VALUES (19501, '3', date('now', '-40 day'), NULL, 'Győri vámraktár', NULL, NULL),
       (19502, '3', date('now', '-14 day'), 19501, NULL, 19501, NULL);

INSERT INTO transportation_req_shipm_order (shipment_order_id, shipment_order_no, transporter, record_create_date)
VALUES (19501, 'SZL-19501', 9701, date('now', '-3 day'));

INSERT INTO transportation_request (id, guid, deleted, ncar_basic_data_id, tmp_vin_number, tmp_model, status_id,
    usr_id, request_date, transport_date_begin, transport_date_end, transport_from, transport_to,
    tmp_transport_from, tmp_transport_to, transport_from_addr, transport_to_addr, transporter, payer, price_netto,
    currency_id, rate, memo, shipment_order_id, priority)
VALUES
    (19501, 'TR19501-0000-4000-8000-000000019501', NULL, '3', NULL, 'Kuga', 1, 2, date('now', '-4 day'),
     date('now', '+2 day'), date('now', '+3 day'), 19501, 19502, NULL, NULL, 19501, 19502, 9701, 19502, 45000,
     1, 1, 'Átadás előtt mosás', 19501, 'y'),
    (19502, 'TR19502-0000-4000-8000-000000019502', NULL, NULL, 'VF1RFB00567123456', 'Clio', 4, 2,
     date('now', '-4 day'), date('now', '+2 day'), date('now', '+3 day'), NULL, 19501, 'Debreceni vámraktár', NULL,
     NULL, 19501, 9701, 19501, 52000, 1, 1, 'Vámkezelésre vár', 19501, NULL),
    (19503, 'TR19503-0000-4000-8000-000000019503', NULL, NULL, 'TMBJJ7NE1J0654321', 'Octavia', 3, 2,
     date('now', '-4 day'), date('now', '+2 day'), date('now', '+4 day'), 9701, 19501, NULL, NULL, 9860, 19501,
     9701, 19501, 38000, 1, 1, NULL, 19501, NULL);
