-- New-vehicle ordering: the demo catalogue's orderable types priced (HUF, 27 % VAT, the
-- registration tax in HUF as well), their series equipment, and one orderable type of the
-- second brand, so that "Ú jármű generálás" finds types with prices, series, extras,
-- colours and upholsteries. Types already priced keep their prices.

UPDATE ncar_basic_type SET
    type_code = CASE basic_type_id WHEN 1 THEN 'FOC-TR15' WHEN 2 THEN 'FOC-ST20' ELSE 'KUG-TI25' END,
    fajta = 0,
    sell_tax_id = 1, sell_currency_id = 1,
    sell_price_ne = CASE basic_type_id WHEN 1 THEN 8661417 WHEN 2 THEN 10236220 ELSE 12598425 END,
    sell_price_br = CASE basic_type_id WHEN 1 THEN 11000000 WHEN 2 THEN 13000000 ELSE 16000000 END,
    purc_tax_id = 1, purc_currency_id = 1,
    purc_price_ne = CASE basic_type_id WHEN 1 THEN 7795275 WHEN 2 THEN 9212598 ELSE 11338583 END,
    purc_price_br = CASE basic_type_id WHEN 1 THEN 9900000 WHEN 2 THEN 11700000 ELSE 14400000 END,
    arres_lent = 11.111111, arres_fent = 10,
    reg_vat_tax_id = 1, reg_vat_currency_id = 1,
    reg_vat_price_ne = CASE basic_type_id WHEN 3 THEN 472441 ELSE 236220 END,
    reg_vat_price_br = CASE basic_type_id WHEN 3 THEN 600000 ELSE 300000 END
 WHERE basic_type_id IN (1, 2, 3) AND sell_price_ne IS NULL;

INSERT INTO ncar_basic_type (basic_type_id, brand_id, model_id, model_year_id, car_type_id, gear_id, design_id,
                             ncar_motortype_id, drive_id, rendelheto, type_code, fajta, sell_tax_id,
                             sell_currency_id, sell_price_ne, sell_price_br, purc_tax_id, purc_currency_id,
                             purc_price_ne, purc_price_br, arres_lent, arres_fent)
SELECT 19350, 2, 3, 2, 1, 1, 1, 1, 1, 'Y', 'CEE-GT16', 0, 1, 1, 7480315, 9500000, 1, 1, 6732283, 8550000,
       11.111111, 10
 WHERE NOT EXISTS (SELECT 1 FROM ncar_basic_type WHERE basic_type_id = 19350);

INSERT INTO ncar_options (options_id, brand_id, options_type, options_code, options_name, deleted, options_note) VALUES
    (19210, 1, 'S', 'ABS', 'Blokkolásgátló (ABS, ESP)', NULL, NULL),
    (19211, 1, 'S', 'KLIMA', 'Kétzónás klímaberendezés', NULL, 'Automata, pollenszűrővel'),
    (19212, 1, 'S', 'TEMP', 'Sebességtartó automatika', NULL, NULL);

INSERT INTO ncar_options_price2 (options_price2_id, basic_type_id, options_type, options_name, options_id,
                                 sell_tax_id, sell_currency_id, sell_price_ne, sell_price_br, purc_tax_id,
                                 purc_currency_id, purc_price_ne, purc_price_br, options_code) VALUES
    (19320, 1, 'S', 'Blokkolásgátló (ABS, ESP)', 19210, 1, 1, 0, 0, 1, 1, 0, 0, 'ABS'),
    (19321, 1, 'S', 'Kétzónás klímaberendezés', 19211, 1, 1, 0, 0, 1, 1, 0, 0, 'KLIMA'),
    (19322, 3, 'S', 'Blokkolásgátló (ABS, ESP)', 19210, 1, 1, 0, 0, 1, 1, 0, 0, 'ABS'),
    (19323, 3, 'S', 'Sebességtartó automatika', 19212, 1, 1, 0, 0, 1, 1, 0, 0, 'TEMP'),
    (19324, 3, 'C', 'Fagyfehér', 1, 1, 1, 0, 0, 1, 1, 0, 0, '7VTA'),
    (19325, 3, 'E', 'Navigációs rendszer', 19205, 1, 1, 314961, 400000, 1, 1, 220000, 279400, 'NAV');

-- The purchase and registration-tax currencies an order without its own takes.
INSERT INTO system_params (ref_id, code, params_type, num_value, description)
SELECT 100, 'ncar_default_purc_currency_id', 'N', 1, 'Új jármű alapértelmezett beszerzési devizanem'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'ncar_default_purc_currency_id');
INSERT INTO system_params (ref_id, code, params_type, num_value, description)
SELECT 100, 'ncar_default_reg_vat_currency_id', 'N', 1, 'Új jármű alapértelmezett regisztrációs adó devizanem'
 WHERE NOT EXISTS (SELECT 1 FROM system_params WHERE code = 'ncar_default_reg_vat_currency_id');
