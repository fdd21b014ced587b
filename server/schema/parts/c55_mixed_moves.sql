-- The mixed moves voucher: the store type an incoming move type puts its parts into, the
-- move types' own in/out flag under the name the voucher reads it by, two demo prefixes
-- (parts used inside the house on a cost cover, and taken back into a store), and the
-- inventory prefixes of the stock correction as the move types they post: a counted
-- surplus (21) and a shortage used up on a cost cover (7).
ALTER TABLE movetype ADD COLUMN storetype_id INTEGER;
UPDATE movetype SET storetype_id = 1 WHERE in_out = 1;
DROP VIEW movetypes;
CREATE VIEW movetypes AS
    SELECT movetype_id, in_out, in_out def_in_out, description, storetype_id, movetype_flag FROM movetype;
UPDATE movetype SET description = 'Leltár többlet' WHERE movetype_id = 21;

INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, movetype_id, def_store_book_id, autoprint,
                    print_barcode_list, description, prefix_group_id, ser_length)
    VALUES (10550, 'BFH', 1, 2, 7, 7, 'y', NULL, 'Belső felhasználás', 0, 6),
           (10551, 'BVT', 1, 1, 8, 6, NULL, 1, 'Belső visszavét', 0, 6);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
    VALUES ('PREFIX', 1, 10550, 'Belső felhasználás', NULL),
           ('PREFIX', 1, 10551, 'Belső visszavét', NULL);
UPDATE prefix SET movetype_id = 21 WHERE prefix_value = 'LTB';
UPDATE prefix SET movetype_id = 7, def_store_book_id = 7 WHERE prefix_value = 'LTH';

-- The demo administrator edits mixed moves of every direction.
INSERT INTO zsm_function (function_code, description)
SELECT f.code, f.description FROM (
    SELECT 'voucher_edit' code, 'Raktári bizonylat szerkesztése' description
    UNION ALL SELECT 'MOVETYPE_raktkoz', 'Raktárközi mozgás'
    UNION ALL SELECT 'MOVETYPE_Kiad', 'Raktári kiadás'
    UNION ALL SELECT 'MOVETYPE_bev', 'Raktári bevétel') f
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function z WHERE z.function_code = f.code);
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000010550', 'demo_vegyes_mozgas', 'Vegyes mozgások');
INSERT INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000010550', 'voucher_edit'),
    ('2b7e1a40-0000-4000-8000-000000010550', 'MOVETYPE_raktkoz'),
    ('2b7e1a40-0000-4000-8000-000000010550', 'MOVETYPE_Kiad'),
    ('2b7e1a40-0000-4000-8000-000000010550', 'MOVETYPE_bev');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000010550');
