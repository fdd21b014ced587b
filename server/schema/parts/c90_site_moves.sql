-- Moves between stores and sites at the demo's first site: a prefix sending parts to
-- another site (move type 26) and one taking in what another site sent (25), the rights
-- to edit them, and what the inter-site carrier of the second site's open demo note holds
-- on the road.
INSERT INTO prefix (prefix_id, prefix_value, site_id, in_out, movetype_id, description, prefix_group_id, ser_length,
                    autoprint)
    VALUES (90901, 'TKB', 1, 2, 26, 'Telepközi kiadás Budapest', 4, 6, NULL),
           (90902, 'TBV', 1, 1, 25, 'Telepközi bevét Budapest', 4, 6, NULL);
INSERT INTO params_name (table_id, lang_id, record_id, description, memo)
    VALUES ('PREFIX', 1, 90901, 'Telepközi kiadás', NULL),
           ('PREFIX', 1, 90902, 'Telepközi bevét', NULL);

INSERT INTO zsm_function (function_code, description)
SELECT f.code, f.description FROM (
    SELECT 'MOVETYPE_sitemove_out' code, 'Telepközi kiadás' description
    UNION ALL SELECT 'MOVETYPE_sitemove_in', 'Telepközi bevét'
    UNION ALL SELECT 'W-MOVETYPE_sitemove_in', 'Telepközi bevét rögzítése') f
 WHERE NOT EXISTS (SELECT 1 FROM zsm_function z WHERE z.function_code = f.code);
INSERT INTO sm_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000009001', 'demo_telepkozi', 'Telepközi mozgások');
INSERT INTO zsm_function_functiongroup VALUES
    ('2b7e1a40-0000-4000-8000-000000009001', 'MOVETYPE_sitemove_out'),
    ('2b7e1a40-0000-4000-8000-000000009001', 'MOVETYPE_sitemove_in'),
    ('2b7e1a40-0000-4000-8000-000000009001', 'W-MOVETYPE_sitemove_in');
INSERT INTO zsm_user_functiongroup VALUES (1, '2b7e1a40-0000-4000-8000-000000009001');

-- The two pieces of the demo note from Győr not yet taken in travel with its carrier.
INSERT INTO store (store_id, art_id, storetype_id, cus_link_id, quantyty, site_id)
    VALUES (90901, 101, 2, 3, 2, 2);
