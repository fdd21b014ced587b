-- The attendance register's changes and the reception queue's capacity plan ask rights of
-- their own; the demo's administrator holds them, as the other rights of the workshop's
-- planning.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('attandance_modify', 'Jelenléti ív módosítása'),
    ('zcfm_func_capacity_plan', 'ZCFM kapacitás tervezés');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES
    (1, 'attandance_modify'),
    (1, 'zcfm_func_capacity_plan');
