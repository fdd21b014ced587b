-- The internal voucher item search: what an item carries beyond its value (the article's
-- number and unit as written on the voucher, the cost centre, the statistical number) and
-- a few vouchers of the Budapest site to look through.
ALTER TABLE internal_voucher_item ADD COLUMN art_number VARCHAR2(40);
ALTER TABLE internal_voucher_item ADD COLUMN art_unit VARCHAR2(10);
ALTER TABLE internal_voucher_item ADD COLUMN costcover_id INTEGER;
ALTER TABLE internal_voucher_item ADD COLUMN ksh_type VARCHAR2(20);
ALTER TABLE internal_voucher_item ADD COLUMN ksh_number VARCHAR2(20);

INSERT INTO article (art_id, art_number, art_name, artgroup_id) VALUES
    (30601, 'OL-5W30-4L', 'Motorolaj 5W-30, 4 l', 2),
    (30602, 'FK-BET-1120', 'Fékbetét garnitúra, első', 2);

INSERT INTO projects (proj_id, proj_name, parent_proj_id, deleted) VALUES
    ('PRJ-BEMUTATOTEREM-2026', 'Bemutatóterem felújítás 2026', NULL, NULL);

-- A move between cost centres: oil and brake pads to the workshop, and a memo line.
INSERT INTO internal_voucher_head (voucher_id, voucher_prefix, voucher_year, voucher_serial, voucher_date,
                                   internal_voucher_type_id, in_out_flag, site_id, other_site_id, other_costcover_id,
                                   own_costcover_id, memo, user_id, record_date)
VALUES (30601, 'BK', 2026, 31, '2026-12-14 00:00:00', 5, 2, 1, 1, 2, 1, 'Műhely anyagfelhasználás', 1,
        '2026-12-14 10:12:00'),
       (30602, 'BK', 2026, 32, '2026-12-17 00:00:00', 5, 2, 1, 1, 2, 1, 'Bemutatóterem dekoráció', 1,
        '2026-12-17 14:40:00');
INSERT INTO internal_voucher_item (item_id, voucher_id, item_no, temptype_id, art_id, art_number, description, memo,
                                   quantity, q_multiplayer, price, value, inv_netto, art_unit, book_id, costcover_id,
                                   projectguid, brand_id)
VALUES (30601, 30601, 1, 1, 30601, 'OL-5W30-4L', 'Motorolaj 5W-30, 4 l', NULL, 3, 1, 14900, 44700, 59700, 'db',
        NULL, 2, NULL, NULL),
       (30602, 30601, 2, 1, 30602, 'FK-BET-1120', 'Fékbetét garnitúra, első', NULL, 1, 1, 23500, 23500, 31900, 'db',
        NULL, 2, NULL, NULL),
       (30603, 30601, 3, 8, NULL, NULL, 'Megjegyzés', 'Flotta szerviz előkészítése', 1, 1, 0, 5000, 0, NULL,
        NULL, 2, NULL, NULL),
       (30604, 30602, 1, 7, NULL, NULL, 'Karácsonyi dekoráció', NULL, 1, 1, 38000, 38000, 0, 'db', NULL, 1,
        'PRJ-BEMUTATOTEREM-2026', NULL),
       (30605, 30602, 2, 7, NULL, NULL, 'Virágkötészet', NULL, 2, 1, 12500, 25000, 0, 'db', NULL, 1,
        'PRJ-FLOTTA-2024', NULL);
