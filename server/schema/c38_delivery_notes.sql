-- Delivery notes: the note prefix of the main site (move type 11, outgoing), printed
-- after writing and warning on lines without a price.
INSERT INTO prefix (prefix_id, prefix_value, site_id, movetype_id, in_out, autoprint, description, ser_length,
                    warning_if_nullprice)
VALUES (3801, 'SZL', 1, 11, 2, 'Y', 'Szállítólevél', 5, 'y');
