-- The prefixes of the demo's older stock vouchers: a reversal takes its number from its
-- voucher's prefix, so each prefix a seeded voucher names is a prefix row too.
INSERT INTO prefix (prefix_id, prefix_value, site_id, movetype_id, description)
SELECT 12701, 'KB', 1, 2, 'Beszerzés készletre' WHERE NOT EXISTS (SELECT 1 FROM prefix WHERE prefix_value = 'KB');
INSERT INTO prefix (prefix_id, prefix_value, site_id, movetype_id, description)
SELECT 12702, 'KI', 1, 1, 'Készletről eladás' WHERE NOT EXISTS (SELECT 1 FROM prefix WHERE prefix_value = 'KI');
INSERT INTO prefix (prefix_id, prefix_value, site_id, movetype_id, description)
SELECT 12703, 'KIA', 1, 4, 'Vevői visszáru' WHERE NOT EXISTS (SELECT 1 FROM prefix WHERE prefix_value = 'KIA');
INSERT INTO prefix (prefix_id, prefix_value, site_id, movetype_id, description)
SELECT 12704, 'MLK', 1, 16, 'Munkalap kiadás' WHERE NOT EXISTS (SELECT 1 FROM prefix WHERE prefix_value = 'MLK');
INSERT INTO prefix (prefix_id, prefix_value, site_id, movetype_id, description)
SELECT 12705, 'ATK', 1, 25, 'Átvezetés ki' WHERE NOT EXISTS (SELECT 1 FROM prefix WHERE prefix_value = 'ATK');
INSERT INTO prefix (prefix_id, prefix_value, site_id, movetype_id, description)
SELECT 12706, 'ATB', 2, 20, 'Átvezetés be' WHERE NOT EXISTS (SELECT 1 FROM prefix WHERE prefix_value = 'ATB');
