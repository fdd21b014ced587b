-- The importer's own cards of the vehicles it ordered for the dealer (importer_indicator
-- set, paired with the dealer's card by the factory order number), so that the deal card
-- shows the comparison: one vehicle whose importer card differs in colour, base price and
-- an extra, one whose two cards agree. The dealer is shown the importer's data; the
-- opening alert of differing cards stays off. Each card's vehicle has a VIN of its own, so
-- that saving either card passes the check that no other vehicle holds its VIN.

INSERT INTO system_params (code, params_type, flag, description) VALUES
    ('ncar_show_importer_datas', 'F', 'y', 'Importőri adatok megjelenítése a jármű ügyleten'),
    ('ncar_importer_dif_alert', 'F', NULL, 'Figyelmeztetés az importőri kartontól eltérő kartonokra');

INSERT INTO car (car_id, car_guid, vin_number, motor_serial, colour) VALUES
    (41501, 'C41501-0000-4000-8000-000000041501', 'WF0AXXWPMAKA41501', 'M1DA415010', 'Magnetic szürke'),
    (41502, 'C41502-0000-4000-8000-000000041502', 'WF0AXXWPMAKA41502', 'M1DA415020', 'Fagyfehér');

INSERT INTO vehicle_order (vehicle_order_id, basic_data_id, own_order_number, new_used_flag, brand_id, site_id,
                           customer_status, factory_order_number, importer_indicator, model_id, model_year_id,
                           car_type_id, design_id, ncar_motortype_id, list_price_base_ne, list_price_base_br,
                           list_price_full_ne, list_price_full_br, salesman_usr_id, car_guid) VALUES
    (41501, 41501, 'UJ-2026-4151', 'new', 1, 1, 1, 'FOA2026415', NULL, 1, 2, 2, 1, 1, 10629921, 13500000, 11417323,
     14500000, 2, 'C41501-0000-4000-8000-000000041501'),
    (41502, 41502, 'IMP-2026-4152', 'new', 1, 1, 0, 'FOA2026415', 'y', 1, 2, 2, 1, 1, 10236220, 13000000, 11417323, 14500000,
     NULL, 'C41502-0000-4000-8000-000000041502'),
    (41503, 41503, 'UJ-2026-4153', 'new', 1, 1, 0, 'FOA2026416', NULL, 2, 2, 3, 1, 2, 11811024, 15000000, 11811024,
     15000000, 2, NULL),
    (41504, 41504, 'IMP-2026-4154', 'new', 1, 1, 0, 'FOA2026416', 'y', 2, 2, 3, 1, 2, 11811024, 15000000, 11811024, 15000000,
     NULL, NULL);

-- The first free vehicle of the deal list is offered as the others are: in the home currency
-- with the sale VAT, its sale price the list price until a discount is given.
UPDATE vehicle_order SET sell_currency_id = 1, sell_tax_id = 1, sell_tax_value = 27,
                         sell_price_base_ne = list_price_full_ne, sell_price_base_br = list_price_full_br,
                         sell_price_full_br = list_price_full_br
 WHERE vehicle_order_id = 41502;

INSERT INTO ncar_options_price (options_price_id, basic_data_id, options_type, options_name, options_code,
                                sell_price_ne, sell_price_br) VALUES
    (41501, 41501, 'C', 'Magnetic szürke', 'M7', NULL, NULL),
    (41502, 41501, 'S', 'Klímaberendezés', 'KL1', NULL, NULL),
    (41503, 41501, 'E', 'Téli csomag', 'TC2', 393701, 500000),
    (41504, 41502, 'C', 'Fagyfehér', 'W3', NULL, NULL),
    (41505, 41502, 'S', 'Klímaberendezés', 'KL1', NULL, NULL),
    (41506, 41502, 'E', 'Téli csomag', 'TC2', 393701, 500000),
    (41507, 41502, 'E', 'Tolatókamera', 'TK1', 393701, 500000),
    (41508, 41503, 'S', 'Tempomat', 'TM1', NULL, NULL),
    (41509, 41504, 'S', 'Tempomat', 'TM1', NULL, NULL);
