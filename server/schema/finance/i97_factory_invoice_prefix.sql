-- The factory invoice a new vehicle's order records from its finance page is a received
-- invoice numbered on the prefix GYSZ by that prefix's counter, like every invoice. The
-- prefix is the factory invoice's own, not chosen on its own in a window.
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, prefix_group_id, ser_length,
                    can_select)
SELECT 16040, 'GYSZ', 1, 1, 3, 'Gyári számla', 3, 6, 'y'
 WHERE NOT EXISTS (SELECT 1 FROM prefix WHERE prefix_value = 'GYSZ');
INSERT INTO params_name (table_id, lang_id, record_id, description)
SELECT 'PREFIX', 1, prefix_id, description FROM prefix
 WHERE prefix_value = 'GYSZ'
   AND NOT EXISTS (SELECT 1 FROM params_name n WHERE n.table_id = 'PREFIX' AND n.record_id = prefix.prefix_id);
