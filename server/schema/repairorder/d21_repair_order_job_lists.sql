-- The names of the jobs' origins, as the job lists show them.
INSERT OR IGNORE INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('ORIGN', 1, 1, 'Gyári menü'), ('ORIGN', 1, 2, 'Saját menü'), ('ORIGN', 1, 3, 'Felvett munka'),
    ('ORIGN', 1, 4, 'Egyéb'), ('ORIGN', 1, 5, 'Sablon munka'), ('ORIGN', 1, 6, 'Fix áras menü'),
    ('ORIGN', 2, 1, 'Factory menu'), ('ORIGN', 2, 2, 'Own menu'), ('ORIGN', 2, 3, 'Ordered job'),
    ('ORIGN', 2, 4, 'Other'), ('ORIGN', 2, 5, 'Template job'), ('ORIGN', 2, 6, 'Fixed-price menu');
