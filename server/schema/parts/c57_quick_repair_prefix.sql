-- The counter's quick repair prefix: its vouchers (invoice type 2) sell the parts of a
-- quick repair and are written as the repair order, numbered by this prefix.
INSERT INTO prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, def_inv_book_id, autoprint, inv_type_id,
                    description, prefix_group_id, ser_length, default_paytype_id)
VALUES (5701, 'GYJ', 1, 4, 2, 3, NULL, 2, 'Gyors javítás', 3, 5, 1);
INSERT INTO prefix_site VALUES (5701, 1);
INSERT INTO prefix_items (prefix_id, temptype_id) VALUES (5701, 1);
INSERT INTO prefix_items (prefix_id, temptype_id) VALUES (5701, 7);
INSERT INTO prefix_items (prefix_id, temptype_id) VALUES (5701, 8);
INSERT INTO prefix_items (prefix_id, temptype_id) VALUES (5701, 12);
