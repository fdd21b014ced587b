-- A quick repair is taken by the service advisor and sold with its parts at the counter:
-- the advisors' role holds the counter's invoice type and the part look-up it needs.
INSERT OR IGNORE INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000000522', 'part_inf'),
    ('2b7e1a40-0000-4000-8000-000000000522', 'inv_edit'),
    ('2b7e1a40-0000-4000-8000-000000000522', 'W-INV_TYPE_Raktari');
