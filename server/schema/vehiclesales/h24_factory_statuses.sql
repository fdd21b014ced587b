-- The factory statuses as their register keeps them: the expected handover in days; a
-- few statuses of the dealer's own beside the system's coded ones, one of them deleted.
ALTER TABLE factory_status ADD COLUMN varhato_atadas INTEGER;
UPDATE factory_status SET varhato_atadas = CASE factory_status_code WHEN 'ORDER' THEN 90 WHEN 'PROD' THEN 45
                                             WHEN 'SPED' THEN 21 WHEN 'TRANSIT' THEN 10 ELSE 0 END
 WHERE varhato_atadas IS NULL;
INSERT INTO factory_status (factory_status_id, factory_status_code, factory_status_category_id, varhato_atadas,
                            deleted) VALUES
    (19451, NULL, 5, 3, NULL), (19452, NULL, 3, 14, NULL), (19453, NULL, NULL, 30, 'y');
INSERT INTO params_name (table_id, lang_id, record_id, description, memo) VALUES
    ('FACTORY_STATUS', 1, 19451, 'Átadásra felkészítve', 'Mosás, PDI kész'),
    ('FACTORY_STATUS', 1, 19452, 'Kikötőben vámkezelésre vár', 'Koper'),
    ('FACTORY_STATUS', 1, 19453, 'Régi gyártási sor', NULL);
