-- The marketing action statistic's right; the administrator and the demo salesperson's
-- group hold it (the report itself also asks for the new-vehicle reports' right).
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('func_car_discount_stat', 'Marketing akció kimutatás');
INSERT OR IGNORE INTO zsm_user_right (user_id, function_code) VALUES (1, 'func_car_discount_stat');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000000521', 'func_car_discount_stat');
