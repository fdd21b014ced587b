-- A quick repair is taken by the service advisor and sold with its parts at the counter:
-- the advisors' role holds the counter's invoice type and the part look-up it needs.
INSERT OR IGNORE INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000000522', 'part_inf'),
    ('2b7e1a40-0000-4000-8000-000000000522', 'inv_edit'),
    ('2b7e1a40-0000-4000-8000-000000000522', 'W-INV_TYPE_Raktari');
-- He writes the counter's invoice type (1), as the parts seller does.
INSERT INTO zsm_record_right (user_id, table_id, record_id, write_right)
SELECT 3, 'INV_TYPE', 1, 'y'
 WHERE NOT EXISTS (SELECT 1 FROM zsm_record_right WHERE user_id = 3 AND table_id = 'INV_TYPE' AND record_id = 1);
-- He works at Győr (site 2): the quick repair prefix serves that site as well.
INSERT INTO prefix_site SELECT 5701, 2 WHERE NOT EXISTS (SELECT 1 FROM prefix_site WHERE prefix_id = 5701 AND site_id = 2);
