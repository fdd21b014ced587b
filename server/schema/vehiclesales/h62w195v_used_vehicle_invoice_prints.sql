-- The demo's seeded used-vehicle sales invoices (type 9, outgoing) print like the used-vehicle
-- invoices the vehicle invoice window writes: the prefix of the cost-of-goods example gets its
-- row, and both prefixes the invoice type and the Hungarian invoice layout ("Számla A4").
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, inv_type_id, description, prefix_group_id, ser_length)
SELECT 19501, 'HG', 1, 2, 9, 'Használt gépkocsi számla', 3, 6 WHERE NOT EXISTS (SELECT 1 FROM prefix WHERE prefix_value = 'HG');
UPDATE prefix SET inv_type_id = 9 WHERE prefix_value = 'HGE' AND inv_type_id IS NULL;
UPDATE prefix SET default_format_id = 6301
 WHERE prefix_value IN ('HG', 'HGE') AND default_format_id IS NULL AND deleted IS NULL;
