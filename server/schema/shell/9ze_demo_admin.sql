-- The demo's administrator also looks at the workshop's and the money's registers (repair
-- orders, bookings, schedules, cash desk and bank), so that their menus show; the windows
-- of areas not built yet say so.
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000000523', 'demo_attekintes', 'Áttekintés');
INSERT INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000000523', 'workform_view'),
    ('2b7e1a40-0000-4000-8000-000000000523', 'adv_booking_view'),
    ('2b7e1a40-0000-4000-8000-000000000523', 'schedulers_view'),
    ('2b7e1a40-0000-4000-8000-000000000523', 'penzt_lekerd'),
    ('2b7e1a40-0000-4000-8000-000000000523', 'bank_lekerd');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000000523');
