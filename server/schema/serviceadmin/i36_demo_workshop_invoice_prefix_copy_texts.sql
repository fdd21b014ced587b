-- The demo's MSZ prefix numbers workshop invoices and repair orders alike. Its repair
-- orders print a customer's and a workshop's copy, captioned by the copy texts of the
-- prefix's group; in the invoices' group those texts would give every invoice prefix
-- there two more copies. MSZ takes a group of its own holding the two texts, with the
-- invoice document kind of the group it leaves, and keeps the line kinds an outgoing
-- invoice prefix of that group is given (articles, other items and memo lines).
INSERT INTO prefix_group (prefix_group_id, code, description, bizt_id)
VALUES (14204, 'MUNKALAP_SZAMLA', 'Munkalap és szervizszámla', 3);
INSERT INTO params_name (table_id, lang_id, record_id, description)
VALUES ('PREFIX_GROUP', 1, 14204, 'Munkalap és szervizszámla');
INSERT INTO copy_text (copy_text_id, code, deleted, prefix_group_id, price_not_visible) VALUES
    (14003, 'MSZ_UGYFEL', NULL, 14204, NULL),
    (14004, 'MSZ_MUHELY', NULL, 14204, NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description) VALUES
    ('COPY_TEXT', 1, 14003, 'Ügyfél példány'),
    ('COPY_TEXT', 1, 14004, 'Műhely példány');
INSERT INTO prefix_items (prefix_id, temptype_id)
SELECT p.prefix_id, t.temptype_id
  FROM prefix p, (SELECT 1 temptype_id UNION ALL SELECT 7 UNION ALL SELECT 8) t
 WHERE p.prefix_value = 'MSZ' AND p.prefix_group_id = 3 AND p.in_out = 2
   AND NOT EXISTS (SELECT 1 FROM prefix_items i WHERE i.prefix_id = p.prefix_id AND i.temptype_id IS NOT NULL);
UPDATE prefix SET prefix_group_id = 14204 WHERE prefix_value = 'MSZ' AND prefix_group_id = 3;
