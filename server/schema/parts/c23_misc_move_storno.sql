-- The miscellaneous movement storno: the prefix of the tool returns (move type 23) and,
-- for the demo, the workshop tools two mechanics of Budapest hold: a torque wrench and
-- a pair of pliers issued to Fekete Gábor, a puller set to Kovács Péter.

INSERT INTO prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, autoprint, description, prefix_group_id)
VALUES (9023, 'RJV', 1, 23, 1, 'y', 'Szerszám visszavét', 5);

INSERT INTO cus_link (cus_link_id, cus_id, cus_link_name) VALUES (9021, 2, 'Kovács Péter');

INSERT INTO artgroup (artgroup_id, code, description) VALUES (9021, 'SZERSZ', 'Műhelyszerszámok');
INSERT INTO artgroup_stock (artgroup_id, stock_id) VALUES (9021, 1), (9021, 3);

INSERT INTO article (art_id, art_number, art_name, artgroup_id, art_unit_id, certified_purchprice, stock_kept,
                     tax_id) VALUES
    (9021, 'SZ-NYK-40200', 'Nyomatékkulcs 40-200 Nm', 9021, 1, 38900, 'y', 1),
    (9022, 'SZ-PF-180', 'Patentfogó 180 mm', 9021, 1, 4200, 'y', 1),
    (9023, 'SZ-LH-3K', 'Lehúzó készlet 3 körmös', 9021, 4, 21500, 'y', 1);

-- The issue: one voucher of move type 23 from the main store to the workers.
INSERT INTO voucher (voucher_id, voucher_prefix, voucher_year, voucher_serial, voucher_date, movetype, in_out_flag,
                     site_id, prefix_id, record_date, memo, certified)
VALUES (9021, 'RJ', 2026, 901, '2026-10-05 00:00:00', 23, 2, 1, 12, '2026-10-05 08:12:00', 'Szerszámkiadás', 'y');
INSERT INTO storemove (storemove_id, voucher_id, art_id, quantity, certified_quantity, certified_purchprice,
                       movetype_id, item_no, move_date, from_site, from_storetype_id, from_id, from_stock_id,
                       to_site, to_storetype_id, to_id, to_cus_link_id, art_unit_id)
VALUES (9021, 9021, 9021, 1, 1, 38900, 23, 1, '2026-10-05 00:00:00', 1, 1, 1, 1, 1, 2, 11, 11, 1),
       (9022, 9021, 9022, 2, 2, 4200, 23, 2, '2026-10-05 00:00:00', 1, 1, 1, 1, 1, 2, 11, 11, 1),
       (9023, 9021, 9023, 1, 1, 21500, 23, 3, '2026-10-05 00:00:00', 1, 1, 1, 1, 1, 2, 9021, 9021, 4);

-- What the workers hold, and what is left of the tools in the main store.
INSERT INTO store (store_id, art_id, storetype_id, stock_id, cus_link_id, quantyty, location, site_id) VALUES
    (9021, 9021, 2, NULL, 11, 1, NULL, 1),
    (9022, 9022, 2, NULL, 11, 2, NULL, 1),
    (9023, 9023, 2, NULL, 9021, 1, NULL, 1),
    (9024, 9021, 1, 1, NULL, 1, 'SZ-01', 1),
    (9025, 9022, 1, 1, NULL, 0, 'SZ-02', 1);
