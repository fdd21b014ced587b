-- The administrator's rights of the manufacturer imports (parts and labour data, VISTA
-- orders), through the role that holds his rights of the new areas.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES
    ('edifact_importing', 'Gyártói EDIFACT adatok betöltése'),
    ('VISTA_importing', 'VISTA rendelések betöltése');
INSERT OR IGNORE INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000001250', 'edifact_importing'),
    ('2b7e1a40-0000-4000-8000-000000001250', 'VISTA_importing'),
    ('2b7e1a40-0000-4000-8000-000000001250', 'biling_data_import');
