-- The inter-site carrier of the demo: Varga Zsófia also belongs to the worker group of number
-- code 190, whom the inter-site move documents offer as the carrier of a delivery note.
INSERT INTO custype_link (custype_link_id, cus_link_id, custype_id, deleted)
SELECT 5901, 5, custype_id, NULL FROM custype WHERE custype_code = 190 AND standard_flag = 'D' ORDER BY custype_id
 LIMIT 1;
