-- The importer portal's orders as this system prints them: the portal numbers them under
-- "IMP"; the prefix carries the supplier order's copy texts, so that a print through the
-- installation's own order format gives the dealer's copies.
INSERT INTO prefix (prefix_id, prefix_value, site_id, movetype_id, description)
SELECT 11063, 'IMP', 1, NULL, 'Importőri portál rendelés'
 WHERE NOT EXISTS (SELECT 1 FROM prefix p WHERE p.prefix_value = 'IMP');
UPDATE prefix SET prefix_group_id = 11060 WHERE prefix_value = 'IMP' AND prefix_group_id IS NULL;
