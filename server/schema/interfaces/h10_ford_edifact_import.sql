-- The manufacturer's master-data imports: the rights of the import kinds (given to the
-- demo administrator, who loads the manufacturer's files), the EDIFACT price currency
-- and the eCommerce order switch. The imported versions come from the import jobs: the
-- newest version id is the one the price-list comparison finalises.

INSERT INTO zsm_function (function_code, description)
SELECT code, description FROM (
    SELECT 'edifact_importing' code, 'Gyártói cikkszám import' description
    UNION ALL SELECT 'FCJ_importing', 'Gyártói munkaszám és szervizmenü import'
    UNION ALL SELECT 'VISTA_importing', 'VISTA rendelési adatok importja'
    UNION ALL SELECT 'vehicle_biling_data_import', 'Gyártói járműszámlák importja') f
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function z WHERE z.function_code = f.code);
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000040001', 'demo_gyartoi_adatok',
                                     'Gyártói adatok betöltése');
INSERT INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000040001', 'edifact_importing'),
    ('2b7e1a40-0000-4000-8000-000000040001', 'FCJ_importing'),
    ('2b7e1a40-0000-4000-8000-000000040001', 'VISTA_importing'),
    ('2b7e1a40-0000-4000-8000-000000040001', 'biling_data_import'),
    ('2b7e1a40-0000-4000-8000-000000040001', 'vehicle_biling_data_import');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000040001');

-- The manufacturer's prices come in euros; the eCommerce order pull is switched off.
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (40001, 100, 'edifact_currency', 'N', NULL, 2, NULL, 'EDIFACT árak devizaneme'),
    (40002, 100, 'ford_emp_active', 'F', NULL, NULL, NULL, 'Ford eCommerce rendelési adatok');
