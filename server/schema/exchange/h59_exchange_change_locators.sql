-- The stock voucher prefix of the locator mass change: a store-to-store move (type 9) of
-- the stock voucher group, at the Budapest site.

INSERT INTO prefix (prefix_id, prefix_value, site_id, movetype_id, prefix_group_id, description)
VALUES (37201, 'LOK', 1, 9, 5, 'Lokátor módosítás');
INSERT INTO prefix_site (prefix_id, site_id) VALUES (37201, 1);
