-- The deal card's demo: the vehicle-sales deals with their models, equipment, engines,
-- factory states, salesmen, promised dates, prices and memos.

UPDATE vehicle_order SET model_id = 1, car_type_id = 2,
       design_id = 1, ncar_motortype_id = 1, factory_status_id = 2, salesman_usr_id = 2, administrator_usr_id = 3,
       expected_release_date = '2025-04-15 00:00:00', megjegyzes = 'Bemutatóterem, ablakos kiállítás',
       list_price_full_ne = 11811024, list_price_full_br = 15000000, sell_price_base_ne = 11417323,
       sell_price_base_br = 14500000, sell_price_full_br = 14500000
 WHERE vehicle_order_id = 16001;
UPDATE vehicle_order SET model_id = 2, car_type_id = 3, design_id = 1, ncar_motortype_id = 2, factory_status_id = 2,
       salesman_usr_id = 2, expected_release_date = '2025-05-02 00:00:00', sell_price_full_br = 15000000
 WHERE vehicle_order_id = 16002;
UPDATE vehicle_order SET model_id = 3, car_type_id = 5, ncar_motortype_id = 3, factory_status_id = 1,
       salesman_usr_id = 3, expected_release_date = '2025-06-20 00:00:00', sell_price_full_br = 15000000
 WHERE vehicle_order_id = 16003;
UPDATE vehicle_order SET model_id = 1, car_type_id = 1,
       design_id = 2, ncar_motortype_id = 2, factory_status_id = 2, salesman_usr_id = 2,
       expected_release_date = '2025-03-28 00:00:00', megjegyzes = 'Flottás ügyfél, téli gumi kérve',
       sell_price_full_br = 14250000, deposit_price_br = 1500000
 WHERE vehicle_order_id = 16004;
UPDATE vehicle_order SET model_id = 4, factory_status_id = 2, salesman_usr_id = 3,
       expected_release_date = '2025-02-14 00:00:00', sell_price_full_br = 15000000
 WHERE vehicle_order_id = 16005;
