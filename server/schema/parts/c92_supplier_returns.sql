-- The demo administrator may receive goods without a negative invoice, and so return parts
-- to their supplier on a receipt prefix.
INSERT INTO zsm_function (function_code, description)
SELECT 'supply_all', 'Bevételezés negatív számla nélkül'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function z WHERE z.function_code = 'supply_all');
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000009201', 'demo_szallitoi_visszaru', 'Szállítói visszáru');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000009201', 'supply_all');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000009201');
