-- Every seeded outgoing invoice prints in the demo: the prefixes of the demo's own
-- invoices that had no prefix row get one, and every outgoing invoice prefix without a
-- layout takes the Hungarian invoice layout ("Számla A4").
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, prefix_group_id, ser_length)
SELECT 99501, 'ESZ', 1, 2, 5, 'Előleg számla', 3, 6 WHERE NOT EXISTS (SELECT 1 FROM prefix WHERE prefix_value = 'ESZ');
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, prefix_group_id, ser_length)
SELECT 99502, 'VSZ', 1, 2, 1, 'Vevői számla', 3, 6 WHERE NOT EXISTS (SELECT 1 FROM prefix WHERE prefix_value = 'VSZ');
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, prefix_group_id, ser_length)
SELECT 99503, 'MSZ', 1, 2, 2, 'Munkalap számla', 3, 6 WHERE NOT EXISTS (SELECT 1 FROM prefix WHERE prefix_value = 'MSZ');
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, prefix_group_id, ser_length)
SELECT 99504, 'GSZ', 1, 2, 7, 'Jármű számla', 3, 6 WHERE NOT EXISTS (SELECT 1 FROM prefix WHERE prefix_value = 'GSZ');
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, prefix_group_id, ser_length)
SELECT 99505, 'SZV', 1, 2, 1, 'Számla (visszáru)', 3, 6 WHERE NOT EXISTS (SELECT 1 FROM prefix WHERE prefix_value = 'SZV');
UPDATE prefix SET default_format_id = 6301
 WHERE default_format_id IS NULL AND in_out = 2 AND inv_type_id IS NOT NULL AND deleted IS NULL;
