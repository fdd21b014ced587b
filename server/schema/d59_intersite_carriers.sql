-- The inter-site carrier of the demo: a worker of the worker group of number code 190, whom
-- the inter-site move documents offer as the carrier of a delivery note.
INSERT INTO cus_link (cus_link_id, cus_id, usr_id, cus_link_name, nls_name, enabled)
VALUES (5901, 1, NULL, 'Horváth Tamás', 'HORVATH TAMAS', 'y');
INSERT INTO custype_link (custype_link_id, cus_link_id, custype_id, deleted)
SELECT 5901, 5901, custype_id, NULL FROM custype WHERE custype_code = 190 AND standard_flag = 'D' ORDER BY custype_id
 LIMIT 1;
