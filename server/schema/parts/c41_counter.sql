-- The parts counter's own invoice prefix: the counter chooser offers the outgoing
-- invoice prefixes of the service group with the counter's movement type; its vouchers
-- take part, non-article and memo lines.
INSERT INTO prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, def_inv_book_id, autoprint, inv_type_id,
                    description, prefix_group_id, ser_length, default_paytype_id)
VALUES (4101, 'PU', 1, 4, 2, 3, 'y', 1, 'Pult számla', 3, 5, 1);
INSERT INTO prefix_site VALUES (4101, 1);
INSERT INTO prefix_items (prefix_id, temptype_id) VALUES (4101, 1);
INSERT INTO prefix_items (prefix_id, temptype_id) VALUES (4101, 7);
INSERT INTO prefix_items (prefix_id, temptype_id) VALUES (4101, 8);
-- The right to sell at the counter, held by the administrator.
INSERT OR IGNORE INTO zsm_function (function_code, description) VALUES ('W-INV_TYPE_Raktari', 'Raktári (pult) számla');
INSERT OR IGNORE INTO zsm_user_right VALUES (1, 'W-INV_TYPE_Raktari');
