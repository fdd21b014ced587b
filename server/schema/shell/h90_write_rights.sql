-- Rights the server checks on writes that the administrator's windows make: a stock
-- voucher's reversal, the change of a written cash document and the vehicle invoices,
-- held through a role of the administrator.
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000090001', 'demo_admin_irasok', 'Adminisztrátori írások');
INSERT INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000090001', 'voucher_storno'),
    ('2b7e1a40-0000-4000-8000-000000090001', 'penzt_modositas'),
    ('2b7e1a40-0000-4000-8000-000000090001', 'W-INV_TYPE_UGK'),
    ('2b7e1a40-0000-4000-8000-000000090001', 'W-INV_TYPE_HGK'),
    ('2b7e1a40-0000-4000-8000-000000090001', 'W-INV_TYPE_eloleg');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000090001');
