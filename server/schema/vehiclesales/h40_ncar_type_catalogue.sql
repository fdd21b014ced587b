-- The new-vehicle type catalogue's maintenance: the rights to edit and to delete the
-- catalogue (the administrator's job), and a few types of the demo make with their codes,
-- prices, VAT codes and currencies, orderable, not orderable and without a flag.

INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('ncar_func_options_edit', 'Új jármű típusválaszték karbantartás'),
    ('ncar_func_options_delete', 'Új jármű típusválaszték törlés');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'ncar_func_options_edit'),
    (1, 'ncar_func_options_delete');

INSERT INTO ncar_basic_type (basic_type_id, brand_id, model_id, model_year_id, car_type_id, gear_id, design_id,
                             ncar_motortype_id, drive_id, rendelheto, type_code, fajta, arres_lent, arres_fent,
                             sell_tax_id, sell_currency_id, sell_price_ne, sell_price_br, purc_tax_id,
                             purc_currency_id, purc_price_ne, purc_price_br) VALUES
    (20001, 1, 2, 3, 4, 2, 1, 2, 2, 'Y', 'KG24-TI2', 0, 10, 9.090909, 1, 1, 11811024, 15000000, 1, 1,
     10737295, 13636365),
    (20002, 1, 2, 3, 3, 1, 1, 2, 1, 'N', 'KG24-TR1', 0, 8, 7.407407, 1, 1, 9448819, 12000000, 1, 1,
     8748907, 11111112),
    (20003, 1, 1, 2, 2, 1, 2, 1, 1, NULL, 'FC24-ST5', 0, 12, 10.714286, 1, 1, 7480315, 9500000, 1, 1,
     6678853, 8482143);

-- A type's working copy is its maker's alone.
ALTER TABLE ncar_basic_type_tmp ADD COLUMN create_user_id INTEGER;

-- A package option's contents: the options it holds.
CREATE TABLE ncar_options_package (
    options_id_package INTEGER NOT NULL,
    options_id         INTEGER NOT NULL,
    PRIMARY KEY (options_id_package, options_id)
);
INSERT INTO ncar_options (options_id, brand_id, options_type, options_code, options_name, deleted, options_note) VALUES
    (20101, 1, 'P', 'KOMF1', 'Kényelmi csomag', NULL, 'Navigáció és téli csomag együtt'),
    (20102, 1, 'S', 'PARK2', 'Parkolóradar elöl-hátul', NULL, NULL),
    (20103, 1, 'C', 'KEK3', 'Óceánkék metál', NULL, NULL);
INSERT INTO ncar_options_package (options_id_package, options_id) VALUES (20101, 19204), (20101, 19205);
