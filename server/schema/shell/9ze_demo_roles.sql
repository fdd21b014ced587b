-- The demo users work in realistic roles: Kiss Anna (kissa) sells (partners, the CRM
-- calendar and tasks, vehicles and invoices), Nagy Béla (nagyb) receives the workshop's
-- customers (partners and vehicles to look up, the calendar, the labour catalogue,
-- service menus and their prices).
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000000521', 'ertekesito', 'Értékesítő');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000000522', 'szervizfelvevo', 'Szervizfelvevő');
INSERT INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000000521', 'customer_view'),
    ('2b7e1a40-0000-4000-8000-000000000521', 'customer_editing'),
    ('2b7e1a40-0000-4000-8000-000000000521', 'tasks'),
    ('2b7e1a40-0000-4000-8000-000000000521', 'car_info'),
    ('2b7e1a40-0000-4000-8000-000000000521', 'inv_info'),
    ('2b7e1a40-0000-4000-8000-000000000522', 'customer_view'),
    ('2b7e1a40-0000-4000-8000-000000000522', 'tasks'),
    ('2b7e1a40-0000-4000-8000-000000000522', 'car_info'),
    ('2b7e1a40-0000-4000-8000-000000000522', 'fcj_editor_view'),
    ('2b7e1a40-0000-4000-8000-000000000522', 'hour_prices_view'),
    ('2b7e1a40-0000-4000-8000-000000000522', 'service_params_view');
INSERT INTO zsm_user_functiongroup VALUES (2, '2b7e1a40-0000-4000-8000-000000000521');
INSERT INTO zsm_user_functiongroup VALUES (3, '2b7e1a40-0000-4000-8000-000000000522');
