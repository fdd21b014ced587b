-- The deal card's sale steps: how many days ahead a user may reserve a vehicle when the
-- user's own partner link sets no limit.
INSERT INTO system_params (code, params_type, num_value, description) VALUES
    ('ncar_max_reserving_day', 'N', 14, 'Új jármű foglalás maximális napjainak száma');

-- The sale steps' rights; the demo's administrator holds them.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('ncar_func_reserving_insert', 'Új jármű foglalás'),
    ('ncar_func_reserving_update', 'Új jármű foglalás módosítása'),
    ('ncar_func_reserving_delete', 'Új jármű foglalás törlése'),
    ('ncar_func_reserving_delete_oth', 'Más foglalásának törlése'),
    ('ncar_func_contract_create', 'Új jármű szerződéskötés'),
    ('ncar_func_contract_delete', 'Új jármű szerződés törlése'),
    ('ucar_func_contract_create', 'Használt jármű szerződéskötés'),
    ('ucar_func_contract_delete', 'Használt jármű szerződés törlése'),
    ('func_car_discount_view', 'Kedvezmények megtekintése');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'ncar_func_reserving_insert'), (1, 'ncar_func_reserving_update'), (1, 'ncar_func_reserving_delete'),
    (1, 'ncar_func_reserving_delete_oth'), (1, 'ncar_func_contract_create'), (1, 'ncar_func_contract_delete'),
    (1, 'ucar_func_contract_create'), (1, 'ucar_func_contract_delete'), (1, 'func_car_discount_view');
