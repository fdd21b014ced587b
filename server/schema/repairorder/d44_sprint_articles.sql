-- Ford Sprint articles: the part search answers the Sprint code "F" of such a part, and a
-- work item of one is sold under a Sprint sale type, as the demo's wiper blade is.
ALTER TABLE article ADD COLUMN sprint_code VARCHAR2(1);
INSERT INTO article (art_id, art_number, art_name, artgroup_id, art_unit_id, tax_id, list_price, service_price,
                     sprint_code)
    VALUES (13801, 'FS2285634', 'Ablaktörlő lapát, Sprint', 2, 1, 1, 5200, 5200, 'F');
