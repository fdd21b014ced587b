-- The demo's administrator keeps the warranty claims' codes too (the OWS pseudo part codes
-- are written under the warranty right).
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000000524', 'demo_garancia', 'Garancia');
INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000000524', 'GWE');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000000524');
