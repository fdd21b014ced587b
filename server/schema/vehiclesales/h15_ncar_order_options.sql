-- New-vehicle ordering: the sell currency an option without its own takes, and the demo
-- catalogue's upholsteries and extras with the colours, upholsteries and extras the Focus
-- and Kuga basic types offer at their prices.

INSERT INTO system_params (ref_id, code, params_type, num_value, description)
SELECT 100, 'ncar_default_sell_currency_id', 'N', 1, 'Új jármű alapértelmezett eladási devizanem'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'ncar_default_sell_currency_id');

INSERT INTO ncar_options (options_id, brand_id, options_type, options_code, options_name, deleted, options_note) VALUES
    (19201, 1, 'K', 'ST01', 'Szövet, antracit', NULL, NULL),
    (19202, 1, 'K', 'BR02', 'Bőr, ében fekete', NULL, 'Fűthető első ülésekkel'),
    (19203, 1, 'K', 'ST99', 'Szövet, homok (kifutott)', 'Y', NULL),
    (19204, 1, 'E', 'TP1', 'Téli csomag', NULL, 'Fűthető szélvédő, kormány és ülések'),
    (19205, 1, 'E', 'NAV', 'Navigációs rendszer', NULL, NULL);

INSERT INTO ncar_options_price2 (options_price2_id, basic_type_id, options_type, options_name, options_id,
                                 sell_tax_id, sell_currency_id, sell_price_ne, sell_price_br, purc_tax_id,
                                 purc_currency_id, purc_price_ne, purc_price_br, options_code) VALUES
    (19301, 1, 'C', 'Fagyfehér', 1, NULL, NULL, 0, 0, NULL, NULL, 0, 0, NULL),
    (19302, 1, 'C', 'Mélyfekete', 2, 1, 1, 157480, 200000, 1, 1, 110000, 139700, NULL),
    (19303, 1, 'K', 'Szövet, antracit', 19201, NULL, NULL, 0, 0, NULL, NULL, 0, 0, NULL),
    (19304, 1, 'K', 'Bőr, ében fekete', 19202, 1, 1, 472441, 600000, 1, 1, 330000, 419100, NULL),
    (19305, 1, 'E', 'Téli csomag', 19204, 1, 1, 196850, 250000, 1, 1, 140000, 177800, NULL),
    (19306, 1, 'E', 'Navigációs rendszer', 19205, 1, 1, 314961, 400000, 1, 1, 220000, 279400, NULL),
    (19307, 3, 'C', 'Magnetic szürke', 4, 1, 1, 196850, 250000, 1, 1, 140000, 177800, NULL),
    (19308, 3, 'K', 'Bőr, ében fekete', 19202, 1, 1, 472441, 600000, 1, 1, 330000, 419100, NULL),
    (19309, 3, 'E', 'Téli csomag', 19204, 1, 1, 196850, 250000, 1, 1, 140000, 177800, NULL);

-- Placing new-vehicle orders is the salesperson's job: the demo's sales group and the
-- administrator may create them.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('ncar_func_order_create', 'Új jármű rendelés létrehozása');
INSERT OR IGNORE INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000000521', 'ncar_func_order_create');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'ncar_func_order_create');
